/*
 * Turns one tab's object name and the active scene into a catalogue key (seqName and menuSeq),
 * then uses that key for the tab's look and its taps. Awake must build the key before OnEnable
 * asks the store about it. A tap, or Start on a tab marked startButton, runs OnClickToggle, which
 * has the screen open the tab or offer it for purchase. It leaves the outcome in dontSetImage, so
 * an offered tab is not highlighted.
 */
#include "maker/OrderTypeButtonUI.h"

#include <array>
#include <string_view>

#include "data/ObjectInfo.h"
#include "data/OrderUtil.h"
#include "data/ParseItemSeq.h"
#include "data/XMLManager.h"
#include "engine/base/Log.h"
#include "engine/core/SceneManager.h"
#include "maker/TabMenuReceiver.h"

namespace meow {
namespace {

// The position is the code used as obj_type_seq, so "Bubble" at index 5 is "5"; reordering the
// names would change which catalogue entry a tab refers to.
constexpr std::array<std::string_view, 7> kFriendTypeNames = {"Char",   "BG",     "Object1", "Object2",
                                                              "Animal", "Bubble", "Text"};

}  // namespace

// The making scene gets the draw order through numToD3, the main scene a plain decimal index, so
// "Animal" gives "4". An unknown name gives an empty string in both.
std::string OrderTypeButtonUI::ParseButtonNameToSeq(const std::string& name) {
  const std::string& scene = SceneManager::ActiveSceneName();
  if (scene == kMakingScene) {
    const auto order = OrderUtil::StringToIntOrder(name);
    return order ? ParseItemSeq::numToD3(*order) : std::string();
  }
  if (scene == kMainScene) {
    const int type = StringToIntFriendType(name);
    return type < 0 ? std::string() : std::to_string(type);
  }
  return {};
}

int OrderTypeButtonUI::StringToIntFriendType(const std::string& name) {
  for (size_t i = 0; i < kFriendTypeNames.size(); ++i) {
    if (kFriendTypeNames[i] == name) return static_cast<int>(i);
  }
  return -1;
}

void OrderTypeButtonUI::Awake() {
  Log::Info("OrderTypeButtonUI Awake Log");
  nowButtonMenu = GetGameObject()->Name();
  const std::string& scene = SceneManager::ActiveSceneName();
  // In other scenes seqName keeps the value it had, while menuSeq becomes empty.
  if (scene == kMakingScene) seqName = "order_seq";
  if (scene == kMainScene) seqName = "obj_type_seq";
  menuSeq = ParseButtonNameToSeq(nowButtonMenu);
  if (!orderTypeButton) orderTypeButton = GetGameObject()->GetComponent<Button>();
}

void OrderTypeButtonUI::OnEnable() {
  XMLManager* store = XMLManager::Instance();
  // A tab without a price skips this block, so its price mark and dimming stay as they were.
  if (store && store->IsCostOrderButton(seqName, menuSeq)) {
    SetStoreImg(true);
    const bool owned = store->CheckIsHave(seqName, menuSeq);
    SetDeem(!owned);
    SetStoreColor(!owned);
  }
  if (!orderTypeButton) return;
  // OnEnable runs again each time the tab is shown; without the clearing, one tap would run the
  // handler several times.
  orderTypeButton->onClick.RemoveAllListeners();
  Ref<OrderTypeButtonUI> self(this);
  orderTypeButton->onClick.AddListener([self] {
    if (!self) return;
    self->OnClickToggle();
    // Checked again because the click runs the screen's code, which may have removed this tab.
    // dontSetImage was set by that same click.
    if (self && !self->dontSetImage) self->Highlight();
  });
}

void OrderTypeButtonUI::Start() {
  Log::Info("OrderTypeButtonUI Start Log");
  if (!startButton) return;
  OnClickToggle();
  if (!dontSetImage) Highlight();
}

void OrderTypeButtonUI::Highlight() {
  if (spToggleUI) spToggleUI->SetImageToggle(GetTransform()->GetSiblingIndex());
}

// Without a store the tab counts as owned, so a tap opens it.
bool OrderTypeButtonUI::IsOwned() const {
  XMLManager* store = XMLManager::Instance();
  return !store || store->CheckIsHave(seqName, menuSeq);
}

void OrderTypeButtonUI::OnClickToggle() {
  if (IsOwned()) {
    dontSetImage = false;
    OnPartMenuClick();
  } else {
    dontSetImage = true;
    GoStore(seqName, menuSeq);
  }
}

// Looked up on each use, so no pointer to a replaced screen is kept; callers handle null.
TabMenuReceiver* OrderTypeButtonUI::Receiver() const { return GameObject::FindObjectOfType<TabMenuReceiver>(); }

void OrderTypeButtonUI::OnPartMenuClick() {
  if (TabMenuReceiver* receiver = Receiver()) receiver->OnTabMenuClick(nowButtonMenu, menuSeq);
}

void OrderTypeButtonUI::GoStore(const std::string& seqName_, const std::string& itemSeq) {
  if (TabMenuReceiver* receiver = Receiver()) receiver->AlertAD(seqName_, itemSeq);
}

// A missing key or store reads as "costs nothing" here and as "owned" in CheckHave.
bool OrderTypeButtonUI::CheckCost() const {
  XMLManager* store = XMLManager::Instance();
  if (seqName.empty() || !store) return false;
  return store->IsCostOrderButton(seqName, menuSeq);
}

bool OrderTypeButtonUI::CheckHave() const {
  XMLManager* store = XMLManager::Instance();
  if (seqName.empty() || !store) return true;
  return store->IsUserHaveItem(seqName, menuSeq);
}

void OrderTypeButtonUI::SetDeem(bool deem) {
  if (deemImage) deemImage->GetGameObject()->SetActive(deem);
}

void OrderTypeButtonUI::SetStoreImg(bool shown) {
  if (StoreImgObj) StoreImgObj->SetActive(shown);
}

void OrderTypeButtonUI::SetStoreColor(bool isLock) {
  if (StoreImg) StoreImg->color = isLock ? ObjectInfo::seemsRed : ObjectInfo::seemsWhite;
}

void OrderTypeButtonUI::ChangeDeemColor(Color color) {
  if (deemImage) deemImage->color = color;
}

}  // namespace meow
