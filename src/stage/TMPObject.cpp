/*
 * Runs the editable label of a speech bubble. Init takes the existing record or builds a new one;
 * Update turns a tap into an open keyboard and then copies the typed text each frame. Both end in
 * SetText, which picks placeholder or player text, refits the collider and decides whether to
 * store. newText is the working copy, bubbleText the record and stored_ the last saved state.
 */
#include "stage/TMPObject.h"

#include <algorithm>

#include "data/ObjectInfo.h"
#include "data/StringInfo.h"
#include "data/XMLManager.h"
#include "engine/base/Localization.h"
#include "engine/base/Log.h"
#include "engine/base/Preferences.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/platform/Utf8.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/Camera.h"
#include "engine/world/Physics2D.h"
#include "stage/Drag.h"
#include "stage/InMainManager.h"

namespace meow {
namespace {

constexpr Color kPlaceholderGrey{0.5f, 0.5f, 0.5f, 1};

std::string Placeholder() { return Localization::Get(StringInfo::defaultText); }

bool SameRecord(const BubbleText& a, const BubbleText& b) {
  return a.text == b.text && a.fontColor == b.fontColor && a.fontSize == b.fontSize;
}

std::string Capped(const std::string& text) { return Utf8::Truncate(text, TMPObject::kMaxTextLength); }

}  // namespace

// The raw key counts as well as its translations. Spaces alone do not; SetText handles them
// separately.
bool TMPObject::IsPlaceholder(const std::string& text) {
  return text.empty() || text == StringInfo::defaultText || Localization::IsTextOfKey(StringInfo::defaultText, text);
}

void TMPObject::Awake() {
  if (!tmp_text) tmp_text = GetGameObject()->GetComponent<Text>();
  if (!col) col = GetGameObject()->GetComponent<BoxCollider2D>();
}

// An existing bubble needs bubbleText filled beforehand, a new one newBubbleSeq and newTrSeq. A
// new record is stored straight away, because stored_ starts with size 0 while bubbleText has 60.
// An old one is written only if its text changes here, as when 130 code points are cut to 100.
void TMPObject::Init(bool isNew) {
  if (GameObject* parent = GetGameObject()->Parent()) {
    if (auto* drag = parent->GetComponent<Drag>()) drag->tmpObj = this;
  }
  LocalizationText();
  std::string text;
  if (isNew) {
    startState = StartState::isStart;
    const int color = Preferences::GetInt(StringInfo::preferenceKeyList[4], ObjectInfo::defFontColor);
    bubbleText = BubbleText(newBubbleSeq, newTrSeq, Placeholder(), color, kFontSize);
    // What the new record holds in the file before this first store.
    stored_ = BubbleText(newBubbleSeq, newTrSeq, Placeholder(), 0, 0);
    text = Placeholder();
  } else {
    startState = bubbleText.isStart ? StartState::isStart : StartState::notStart;
    stored_ = bubbleText;
    text = bubbleText.text;
  }
  newText = Capped(text);
  if (tmp_text) {
    tmp_text->autoSize = true;
    tmp_text->maxSize = kFontSize;
    tmp_text->fontSize = kFontSize;
  }
  buttonState = ButtonState::Input;
  prevText = newText;
  prevStartState = startState;
  SetText();
}

// Languages other than these three keep the font the label already has.
void TMPObject::LocalizationText() {
  if (!tmp_text) return;
  const std::string& language = Localization::Language();
  if (language == "Korean") {
    tmp_text->font = korean;
  } else if (language == "English" || language == "Japanese") {
    tmp_text->font = japanese;
  }
}

void TMPObject::ShowPlaceholder() {
  if (!tmp_text) return;
  tmp_text->color = kPlaceholderGrey;
  tmp_text->SetText(Placeholder());
}

void TMPObject::ShowPlayerText(const std::string& text) {
  if (!tmp_text) return;
  tmp_text->color = ObjectInfo::TextColor(bubbleText.fontColor);
  tmp_text->SetText(text);
}

// The state is worked out from newText before anything is shown. Two typed spaces set the space
// flag and are reduced to one; deleting them leaves the flag set, so a single space stays instead
// of the placeholder. Without that flag, empty text brings the placeholder back.
void TMPObject::SetText() {
  const bool blankOnly = std::all_of(newText.begin(), newText.end(), [](char c) { return c == ' '; });
  if (startState == StartState::isStart && !IsPlaceholder(newText)) startState = StartState::notStart;
  if (!blankOnly) {
    space = false;
  } else if (!newText.empty()) {
    startState = StartState::notStart;
    space = true;
  } else {
    startState = space ? StartState::notStart : StartState::isStart;
  }

  // A cancel puts back the text that OpenKeyBoard saved, whatever was typed since.
  if (buttonState == ButtonState::Cancel) {
    newText = prevText;
    if (prevStartState == StartState::isStart) {
      startState = StartState::isStart;
      ShowPlaceholder();
    } else {
      ShowPlayerText(prevText);
    }
  } else if (startState == StartState::isStart) {
    ShowPlaceholder();
  } else {
    if (space) newText = " ";
    ShowPlayerText(newText);
  }
  ResizeCollider();
  bubbleText.text = newText;
  // While the keyboard is open the label follows the typing; the record is
  // stored once the keyboard closes.
  if (buttonState != ButtonState::Input || !isOpen) Store();
}

void TMPObject::Store() {
  if (SameRecord(bubbleText, stored_)) return;
  XMLManager* store = XMLManager::Instance();
  // stored_ moves on only when the save call succeeds, so a failed one is tried again at the next
  // Store.
  if (store && store->SaveOneMAIN_BUBBLE(bubbleText, XMLManager::SaveMode::Queued)) stored_ = bubbleText;
}

void TMPObject::Update() {
  InMainManager* manager = InMainManager::Instance;
  if (manager && manager->canvasState == CanvasState::mainCanvas && Input::GetPointerUp() && col) {
    Camera* camera = manager->mainCamera ? manager->mainCamera.Get() : Camera::Main();
    if (camera) {
      const Vec2 pointer = Input::PointerPosition();
      const Vec3 world = camera->ScreenToWorldPoint({pointer.x, pointer.y, InMainManager::DISTANCE});
      // The mask has every bit set but bit 8, so colliders on the ignored layer cannot block the
      // tap.
      const RaycastHit2D hit = Physics2D::RaycastPoint(world.XY(), ~(1 << kTapIgnoredLayer));
      if (hit && hit.collider == col.Get()) MouseUp();
    }
  }
  if (isOpen && touchScreenKeyboard && ScreenKeyboard::IsSupported()) {
    newText = Capped(touchScreenKeyboard->Text());
    // Closing changes isOpen and buttonState before SetText runs, so that same call may store the
    // result. While the keyboard is visible, SetText updates the label without storing.
    switch (touchScreenKeyboard->GetStatus()) {
      case ScreenKeyboard::Status::Done:
        isOpen = false;
        buttonState = ButtonState::OK;
        break;
      case ScreenKeyboard::Status::Canceled:
      case ScreenKeyboard::Status::LostFocus:
        isOpen = false;
        buttonState = ButtonState::Cancel;
        break;
      case ScreenKeyboard::Status::Visible:
        break;
    }
    SetText();
  }
}

void TMPObject::MouseUp() {
  const size_t widgets = EventSystem::RaycastAll(Input::PointerPosition()).size();
  Log::Info("widgets under the pointer: " + std::to_string(widgets));
  if (widgets >= 1) {
    Log::Info("behind ui");
  } else if (cantOpen) {
    Log::Info("cant open");
  } else {
    OpenKeyBoard();
  }
}

void TMPObject::OpenKeyBoard() {
  Log::Info("Open KeyBoard");
  isOpen = true;
  buttonState = ButtonState::Input;
  space = false;
  // Saved before any typing, since a cancel restores from this pair.
  prevStartState = startState;
  prevText = newText;
  touchScreenKeyboard =
      ScreenKeyboard::Open(startState == StartState::notStart ? newText : std::string(), Placeholder());
}

// A fit still waiting is stopped, so only the latest text sets the size. An inactive object starts
// none.
void TMPObject::ResizeCollider() {
  if (IsRoutineRunning(fitting_)) StopRoutine(fitting_);
  if (IsActiveAndEnabled()) fitting_ = StartRoutine(FitCollider());
}

Routine TMPObject::FitCollider() {
  // The line data is read a frame after the text was set, not in the same call.
  co_await NextFrame{};
  if (!tmp_text || !col) co_return;
  Text& label = *tmp_text;
  const int lines = label.LineCount();
  float widest = 0;
  for (int line = 0; line < lines; ++line) widest = std::max(widest, label.LineEndAdvance(line));
  const Vec2 area = label.GetGameObject()->GetComponent<RectTransform>()
                        ? label.GetGameObject()->GetComponent<RectTransform>()->sizeDelta
                        : Vec2{};
  const float w = std::min(2 * widest, area.x);
  // Two lines at size 40 give 1 + 2 * 5 + 2 * 0.5 = 12. One line at size 60 gives 9, which the
  // minimum below raises to 10; that minimum comes after the cap by area, so it wins over a
  // smaller area.
  const float h = std::min(1 + static_cast<float>(lines) * (label.CurrentFontSize() * 0.125f) +
                               static_cast<float>(lines) * 0.5f,
                           area.y);
  col->size = {std::max(w, 10.0f), std::max(h, 10.0f)};
}

}  // namespace meow
