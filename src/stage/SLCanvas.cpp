/*
 * Drives the save-slot screen. The same few toggles serve every page: InitToggles binds them to
 * the slots of page slotBoxCount, and their listeners keep selectedSlot and isSel current. Save
 * and load first need a selection, then a Yes in the alert, and only then change stored data; both
 * redraw the toggles afterwards. Slots and pages count from 0 inside and from 1 on screen.
 */
#include "stage/SLCanvas.h"

#include "data/StringInfo.h"
#include "data/XMLManager.h"
#include "engine/base/CompositeFormat.h"
#include "engine/base/Localization.h"
#include "engine/base/Log.h"
#include "engine/layout/Prefab.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "stage/CharButtonUI.h"
#include "stage/InMainManager.h"
#include "stage/MainCanvas.h"

namespace meow {
namespace {

constexpr int kMaxPageDigits = 2;

std::string SlotLabel(int slot) { return CompositeFormat(StringInfo::SLName, {slot + 1}); }

}  // namespace

void SLCanvas::Awake() {
  isSel = false;
  MakeToggles();
  middleFontsize = Localization::Language() == "Japanese" ? AlertView::MFontSize : AlertView::LFontSize;
}

void SLCanvas::OnEnable() {
  if (InMainManager* manager = InMainManager::Instance) {
    manager->canvasState = CanvasState::slCanvas;
    manager->Deselect();
  }
  InitToggles();
  SetInputField();
  isSel = false;
  UnsetToggleSel();
}

void SLCanvas::MakeToggles() {
  allToggles.clear();
  if (!slContentsView) return;
  ToggleGroup* group = slContentsView->GetGameObject()->GetComponent<ToggleGroup>();
  for (int i = 0; i < kSlotsPerPage; ++i) {
    GameObject* made = Prefab::Instantiate(slotToggleTemplate, slContentsView.Get());
    // A template that can't be made ends the loop with fewer toggles; the other methods go by the
    // size of allToggles, so they cope.
    if (!made) return;
    made->SetName("Toggle" + std::to_string(i));
    allToggles.push_back(made);
    if (Toggle* toggle = made->GetComponent<Toggle>(); toggle && group) toggle->SetGroup(group);
  }
}

void SLCanvas::InitToggles() {
  SetSlotNumText();
  XMLManager* store = XMLManager::Instance();
  for (size_t i = 0; i < allToggles.size(); ++i) {
    GameObject* object = allToggles[i].Get();
    if (!object) continue;
    Toggle* toggle = object->GetComponent<Toggle>();
    CharButtonUI* button = object->GetComponent<CharButtonUI>();
    if (!toggle || !button) continue;
    // On page 4 the third toggle has i = 2, so its slot is 2 + 3 * 4 = 14, shown as 15.
    const int slot = static_cast<int>(i) + kSlotsPerPage * slotBoxCount;
    // The toggles are reused from page to page; without this an old listener would still report
    // its former slot.
    toggle->onValueChanged.RemoveAllListeners();
    Ref<SLCanvas> self(this);
    Ref<GameObject> mark = button->selToggleImg;
    toggle->onValueChanged.AddListener([self, mark, slot](bool on) {
      if (self) self->OnToggleValueChange(mark, on, slot);
    });
    button->SetNumText(std::to_string(slot + 1));
    button->SetAlert(alertView.Get());
    button->slotSeq = slot;
    if (store && store->isSelectSlot(slot)) {
      button->SetNameText(button->GetSlotName());
      button->LoadAllSlotToggleRen(slot);
      button->SetBG(slot);
    } else {
      button->SetNameText(SlotLabel(slot));
      button->ClearAllRen();
    }
  }
}

void SLCanvas::UnsetToggleSel() {
  for (const Ref<GameObject>& object : allToggles) {
    if (Toggle* toggle = object ? object->GetComponent<Toggle>() : nullptr) toggle->SetIsOn(false);
  }
}

// Switching toggles can send one off and one on event, and either order works: if slot 4 goes on
// before slot 3 goes off, the off event no longer matches selectedSlot and leaves isSel true.
void SLCanvas::OnToggleValueChange(Ref<GameObject> selImgObj, bool sel, int num) {
  if (selImgObj) selImgObj->SetActive(sel);
  if (sel) {
    selectedSlot = num;
    isSel = true;
  } else if (num == selectedSlot) {
    isSel = false;
  }
}

void SLCanvas::OnLeftArrowClick() {
  // Done while the listeners still hold this page's slots, so the off event matches selectedSlot
  // and clears isSel. After rebinding, the number would no longer match.
  UnsetToggleSel();
  if (slotBoxCount <= 0) return;
  --slotBoxCount;
  InitToggles();
  SetSlotNumText();
}

void SLCanvas::OnRightArrowClick() {
  UnsetToggleSel();
  if (slotBoxCount >= kLastPage) return;
  ++slotBoxCount;
  InitToggles();
  SetSlotNumText();
}

void SLCanvas::SetSlotNumText() {
  if (slotNumInputField) slotNumInputField->SetTextWithoutNotify(std::to_string(slotBoxCount + 1));
}

void SLCanvas::SetInputField() {
  // OnEnable calls this at each showing, and the flag keeps the listener from being added twice.
  if (!slotNumInputField || pageListenerAdded_) return;
  slotNumInputField->characterLimit = kMaxPageDigits;
  Ref<SLCanvas> self(this);
  slotNumInputField->onEndEdit.AddListener([self](const std::string& typed) {
    if (self) self->OnPageEdited(typed);
  });
  pageListenerAdded_ = true;
}

// Clamps the shown number, then shifts it to 0-based: "7" gives 6, "0" gives 0 and "50" gives 32.
std::optional<int> SLCanvas::PageOf(const std::string& typed) {
  if (typed.empty() || typed.size() > kMaxPageDigits) return std::nullopt;
  int number = 0;
  for (char c : typed) {
    if (c < '0' || c > '9') return std::nullopt;
    number = number * 10 + (c - '0');
  }
  return std::clamp(number, 1, kLastPage + 1) - 1;
}

void SLCanvas::OnPageEdited(const std::string& typed) {
  // Unusable text leaves the page alone, and InitToggles then puts the current page number back in
  // the field.
  if (const std::optional<int> page = PageOf(typed)) slotBoxCount = *page;
  InitToggles();
  UnsetToggleSel();
}

void SLCanvas::Notice(std::string_view key) {
  if (alertView) alertView->Alert(Localization::Get(key), middleFontsize);
}

void SLCanvas::Ask(const std::string& text, std::function<void()> onYes) {
  // Without an alert view onYes never runs, so nothing is saved or loaded unconfirmed.
  if (!alertView) return;
  AlertViewOptions options;
  options.okButtonDelegate = std::move(onYes);
  options.cancelButtonDelegate = [] {};
  alertView->Alert(text, options);
}

void SLCanvas::OnSaveClick() {
  if (!isSel) {
    Notice(StringInfo::SLSelSlotInfo);
    return;
  }
  XMLManager* store = XMLManager::Instance();
  // Copied now, so the Yes acts on the slot named in the question even if the selection changes
  // meanwhile.
  const int slot = selectedSlot;
  const bool used = store && store->isSelectSlot(slot);
  const std::string question =
      CompositeFormat(Localization::Get(used ? StringInfo::SLCoverInfo : StringInfo::SLSaveInfo), {slot + 1});
  Ref<SLCanvas> self(this);
  Ask(question, [self, slot] {
    if (self) self->SaveSlot(slot);
  });
}

void SLCanvas::SaveSlot(int slot) {
  XMLManager* store = XMLManager::Instance();
  const bool saved = store && store->SaveMainToSlotXML(slot);
  Notice(saved ? StringInfo::SLSaveAl : StringInfo::SLSaveFailed);
  InitToggles();
}

void SLCanvas::OnLoadClick() {
  if (!isSel) {
    Notice(StringInfo::SLSelSlotInfo);
    return;
  }
  XMLManager* store = XMLManager::Instance();
  const int slot = selectedSlot;
  if (!store || !store->isSelectSlot(slot)) {
    Notice(StringInfo::SLEmpty);
    return;
  }
  Ref<SLCanvas> self(this);
  Ask(CompositeFormat(Localization::Get(StringInfo::SLLoadInfo), {slot + 1}), [self, slot] {
    if (self) self->LoadSlot(slot);
  });
}

// The slot is checked before anything changes; the stage objects go without
// a write, the file is written once by the copy, then the screen is rebuilt.
void SLCanvas::LoadSlot(int slot) {
  XMLManager* store = XMLManager::Instance();
  InMainManager* manager = InMainManager::Instance;
  // Checked again, since the slot was last tested before the question was shown.
  if (!store || !store->isSelectSlot(slot)) {
    Notice(StringInfo::SLEmpty);
    return;
  }
  if (!store->IsSlotWhole(slot)) {
    Notice(StringInfo::SLLoadFailed);
    return;
  }
  if (manager) manager->RemoveStageObjects();
  const bool loaded = store->LoadSlotToMain(slot);
  // The rebuild also runs when the copy failed, because the stage objects are already gone by
  // then.
  if (mainCanvas) mainCanvas->SetBottomToolBar(mainCanvas->nowObjMenu);
  if (manager) manager->Init();
  Notice(loaded ? StringInfo::SLLoadAl : StringInfo::SLLoadFailed);
  InitToggles();
}

void SLCanvas::OnMainButtonClick() { ChangeCanvasToMain(); }

void SLCanvas::ChangeCanvasToMain() {
  GetGameObject()->SetActive(false);
  if (mainCanvasObj) mainCanvasObj->SetActive(true);
}

void SLCanvas::InitSelectNum0() {
  isSel = false;
  selectedSlot = 0;
}

}  // namespace meow
