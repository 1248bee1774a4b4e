#include "ui/TweenUtil.h"

#include <memory>

#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace meow {

namespace {

constexpr Color kStripGrey{0.3f, 0.3f, 0.3f, 0};
constexpr float kStripHold = 1.0f;
constexpr float kTextHold = 0.8f;

// The guard falls when `tween` completes. A second, targetless timer of the
// same length lowers it too if the tween never completes (its target was
// destroyed, or it was killed), so a torn-down popup cannot leave every
// guarded button dead.
void ClearGuardWhenDone(TweenHandle tween, float duration, std::function<void()> onDone = {}) {
  auto completed = std::make_shared<bool>(false);
  tween.OnComplete([completed, onDone = std::move(onDone)] {
    *completed = true;
    if (onDone) onDone();
    TweenUtil::isTweening = false;
  });
  Tween::Value(nullptr, 0, 1, duration, [](float) {}).OnComplete([tween, completed] {
    if (!*completed && !tween.IsActive()) TweenUtil::isTweening = false;
  });
}

// Sets the guard until `tween` completes.
void GuardUntilDone(TweenHandle tween, float duration) {
  TweenUtil::isTweening = true;
  ClearGuardWhenDone(tween, duration);
}

// Lowers the guard if a toast routine is stopped before its last fade began.
class RoutineGuard {
 public:
  RoutineGuard() { TweenUtil::isTweening = true; }
  ~RoutineGuard() {
    if (held_) TweenUtil::isTweening = false;
  }
  RoutineGuard(const RoutineGuard&) = delete;
  RoutineGuard& operator=(const RoutineGuard&) = delete;
  void HandOver() { held_ = false; }

 private:
  bool held_ = true;
};

// The closing fade of a toast routine: alpha to 0, then hidden and the guard
// lowered. The guard was raised when the routine started and is not raised again.
template <class G>
void FadeOutAndHide(G* graphic, float time, const Ref<GameObject>& target, RoutineGuard& guard) {
  auto hide = [target] {
    if (GameObject* o = target.Get()) o->SetActive(false);
  };
  if (!graphic) {
    hide();
    return;  // the guard falls with the routine
  }
  guard.HandOver();
  ClearGuardWhenDone(Tween::Fade(graphic, 0, time), time, hide);
}

}  // namespace

void TweenUtil::DoPopupOpen(float startVal, float endVal, float time, Transform* targetObj) {
  if (!targetObj) return;
  targetObj->SetLocalScale(Vec3{startVal, startVal, 1});
  GuardUntilDone(Tween::Scale(targetObj, endVal, time).SetEase(Ease::OutBack), time);
}

void TweenUtil::DoFadeImage(float startAlpha, float endAlpha, float time, GameObject* targetObj) {
  if (!targetObj) return;
  targetObj->SetActive(true);
  Image* image = targetObj->GetComponent<Image>();
  if (!image) return;
  image->color.a = startAlpha;
  GuardUntilDone(Tween::Fade(image, endAlpha, time), time);
}

void TweenUtil::DoSizeImage(float startScale, float endScale, float time, GameObject* targetObj) {
  if (!targetObj) return;
  targetObj->SetActive(true);
  Transform* t = targetObj->GetTransform();
  t->SetLocalScale(Vec3{startScale, startScale, 1});
  GuardUntilDone(Tween::Scale(t, endScale, time), time);
}

void TweenUtil::DoLocalMoveX(float x, float time, Transform* moveObj) {
  if (!moveObj) return;
  GuardUntilDone(Tween::LocalMoveX(moveObj, x, time).SetEase(Ease::OutQuart), time);
}

void TweenUtil::DoLocalMoveY(float y, float time, Transform* moveObj) {
  if (!moveObj) return;
  GuardUntilDone(Tween::LocalMoveY(moveObj, y, time).SetEase(Ease::OutQuart), time);
}

Routine TweenUtil::DoFade(float endVal, float time, Ref<GameObject> targetObj) {
  GameObject* target = targetObj.Get();
  if (!target) co_return;
  target->SetActive(true);
  RoutineGuard guard;
  if (Image* image = target->GetComponent<Image>()) {
    image->color = Color{kStripGrey.r, kStripGrey.g, kStripGrey.b, 0};
    Tween::Fade(image, endVal, time);
  }
  co_await WaitSeconds{time + kStripHold};
  target = targetObj.Get();
  if (!target) co_return;
  FadeOutAndHide(target->GetComponent<Image>(), time, targetObj, guard);
}

Routine TweenUtil::DoTextFade(float endVal, float time, Ref<GameObject> targetObj) {
  GameObject* target = targetObj.Get();
  if (!target) co_return;
  target->SetActive(true);
  RoutineGuard guard;
  if (Text* label = target->GetComponent<Text>()) Tween::Fade(label, endVal, time);
  co_await WaitSeconds{time + kTextHold};
  target = targetObj.Get();
  if (!target) co_return;
  FadeOutAndHide(target->GetComponent<Text>(), time, targetObj, guard);
}

}  // namespace meow
