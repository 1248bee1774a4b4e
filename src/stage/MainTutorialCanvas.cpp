/*
 * Walks a new player through the main screen one panel at a time. Awake destroys the overlay if
 * the tutorial was finished before, and otherwise follows the banner height. Start shows panel 0
 * and, after a very short wait, takes the first step itself; after that PopupWithFunc drives the
 * rest, with popUpIndex as the shared position. Passing the last panel stores the finished flag
 * and destroys the overlay a few seconds later.
 */
#include "stage/MainTutorialCanvas.h"

#include "ads/AdsManager.h"
#include "engine/base/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "stage/BannerOffset.h"
#include "stage/MainCanvas.h"
#include "stage/VisualCopy.h"
#include "ui/TweenUtil.h"

namespace meow {
namespace {

// Finds the index-th child that is active and not being destroyed, so leftovers of a rebuilt list
// don't shift the count. With child 0 hidden and 1 and 2 shown, index 1 gives child 2.
GameObject* Entry(const Ref<Transform>& list, size_t index) {
  Transform* parent = list.Get();
  if (!parent) return nullptr;
  size_t shown = 0;
  for (size_t i = 0; i < parent->ChildCount(); ++i) {
    GameObject* child = parent->GetChild(i)->GetGameObject();
    if (!child->ActiveSelf() || child->IsDestroying()) continue;
    if (shown++ == index) return child;
  }
  return nullptr;
}

void Press(const Ref<GameObject>& object) {
  if (GameObject* go = object.Get()) {
    if (auto* button = go->GetComponent<Button>()) button->Press();
  }
}

void SetAlpha(const Ref<GameObject>& object, float alpha) {
  if (GameObject* go = object.Get()) {
    if (auto* image = go->GetComponent<Image>()) image->color.a = alpha;
  }
}

void SetToggle(GameObject* object, bool on) {
  if (!object) return;
  if (auto* toggle = object->GetComponent<Toggle>()) toggle->SetIsOn(on);
}

}  // namespace

bool MainTutorialCanvas::Finished() { return Preferences::GetInt(kFinishedKey, 0) == 1; }

void MainTutorialCanvas::Awake() {
  if (Finished()) {
    GameObject::Destroy(GetGameObject());
    return;
  }
  Ref<MainTutorialCanvas> self(this);
  bannerListener_ = AdsManager::OnLoadedBanner.AddListener([self](float height) {
    if (self) self->OnLoadedBanner(height);
  });
  if (AdsManager* ads = AdsManager::Instance) {
    // A banner may have loaded before this listener existed, so the known height is applied at
    // once.
    OnLoadedBanner(ads->bannerHeight);
    ads->RequestBanner();
  }
}

void MainTutorialCanvas::OnDestroy() {
  if (bannerListener_ >= 0) AdsManager::OnLoadedBanner.RemoveListener(bannerListener_);
  bannerListener_ = -1;
}

void MainTutorialCanvas::OnDisable() { GameObject::Destroy(GetGameObject()); }

void MainTutorialCanvas::Start() {
  if (Finished()) return;
  StartRoutine(CoStart());
}

Routine MainTutorialCanvas::CoStart() {
  co_await NextFrame{};
  GetTransform()->SetAsLastSibling();
  StartPopup();
  co_await WaitSeconds{kFirstStepDelay};
  PopupWithFunc();
}

void MainTutorialCanvas::StartPopup() {
  popUpIndex = 0;
  ShowOnly(0);
}

// Uses popUpIndex before Popup raises it: at panel 2 it plays step 2, then shows panel 3. Calls
// during a tween or after the end do nothing.
void MainTutorialCanvas::PopupWithFunc() {
  if (TweenUtil::isTweening || ended_) return;
  Demonstrate(popUpIndex);
  Popup();
}

void MainTutorialCanvas::Demonstrate(int step) {
  switch (step) {
    case 0:
      if (GameObject* tab = Entry(bottomContents, 1)) VisualCopy::Make(*tab, charContents1.Get(), true);
      break;
    case 1:
      if (GameObject* tab = Entry(bottomContents, 1)) {
        if (auto* button = tab->GetComponent<Button>()) button->Press();
      }
      // Alpha 0 hides only the button's picture, leaving the object active for the press in the
      // next step.
      SetAlpha(buttons.size() > 0 ? buttons[0] : Ref<GameObject>(), 0);
      break;
    case 2:
      if (buttons.size() > 0) {
        Press(buttons[0]);
        SetAlpha(buttons[0], 1);
      }
      if (GameObject* slot = Entry(slContents, 0)) {
        // The first copy is kept so that the next step can switch it on together with the real
        // slot.
        toggleObj = VisualCopy::Make(*slot, slContents4.Get(), true);
        VisualCopy::Make(*slot, slContents4.Get(), false);
        VisualCopy::Make(*slot, slContents4.Get(), false);
      }
      break;
    case 3:
      SetToggle(Entry(slContents, 0), true);
      SetToggle(toggleObj.Get(), true);
      break;
    case 4:
    case 5:
      // Step 4 presses buttons[1] and step 5 presses buttons[2].
      if (buttons.size() > static_cast<size_t>(step - 3)) Press(buttons[static_cast<size_t>(step - 3)]);
      break;
    case 6:
      if (buttons.size() > 3) Press(buttons[3]);
      if (GameObject* last = AlertView7.Get()) TweenUtil::DoPopupOpen(kPopupFrom, 1, kPopupTime, last->GetTransform());
      SetToggle(Entry(slContents, 0), false);
      break;
    default:
      break;
  }
}

void MainTutorialCanvas::Popup() {
  ++popUpIndex;
  if (popUpIndex >= static_cast<int>(popUps.size())) {
    EndPopup();
    return;
  }
  ShowOnly(popUpIndex);
}

void MainTutorialCanvas::PopupBack() {
  if (popUpIndex <= 0) return;
  --popUpIndex;
  ShowOnly(popUpIndex);
}

void MainTutorialCanvas::EndPopup() {
  if (ended_) return;
  ended_ = true;
  // Stored before the delayed destroy, so quitting within those five seconds still counts as
  // finished.
  Preferences::SetInt(kFinishedKey, 1);
  Preferences::Save();
  if (MainCanvas* canvas = mainCanvas.Get()) canvas->StartCoSetDaily();
  StartRoutine(CoDestroyLater());
}

// Works through OnDisable, which destroys the object. It doesn't store the finished flag, so a
// tutorial hidden midway can come again.
void MainTutorialCanvas::Hide() { GetGameObject()->SetActive(false); }

Routine MainTutorialCanvas::CoDestroyLater() {
  co_await WaitSeconds{kDestroyDelay};
  GameObject::Destroy(GetGameObject());
}

void MainTutorialCanvas::ShowOnly(int index) {
  for (size_t i = 0; i < popUps.size(); ++i) {
    if (GameObject* panel = popUps[i].Get()) panel->SetActive(static_cast<int>(i) == index);
  }
}

void MainTutorialCanvas::OnLoadedBanner(float bannerHeight) {
  BannerOffset::MoveTopEdges(bannerChangeTransforms, bannerHeight);
}

}  // namespace meow
