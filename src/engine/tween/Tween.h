#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/Math.h"
#include "engine/tween/Ease.h"

namespace meow {

class CanvasGroup;
class Graphic;
class Object;
class Transform;

// A started tween, for chaining settings right after creation:
//   Tween::Scale(t, 1, 0.3f).SetEase(Ease::OutBack).OnComplete([] { ... });
// Handles stay safe after the tween ended (calls do nothing).
class TweenHandle {
 public:
  TweenHandle() = default;
  explicit TweenHandle(uint64_t id) : id_(id) {}

  TweenHandle& SetEase(Ease ease);
  TweenHandle& SetDelay(float seconds);
  // Runs once when the tween reaches its end (never when killed, unless
  // killed with `complete`, nor when its target is destroyed).
  TweenHandle& OnComplete(std::function<void()> callback);
  // Counts real time, unaffected by the time scale.
  TweenHandle& SetUnscaled(bool unscaled = true);
  void Kill(bool complete = false);
  bool IsActive() const;
  uint64_t Id() const { return id_; }

 private:
  uint64_t id_ = 0;
};

// Our small tweening library. A tween reads its start value when it starts
// (after any delay), then sets its target each frame in the Animate step:
// value = start + (end - start) * ease(elapsed / duration). It is killed
// with its target: once the target object is destroyed it stops silently.
// A tween made during a frame first advances in the next frame.
class Tween {
 public:
  static TweenHandle LocalMove(Transform* target, Vec3 to, float duration);
  static TweenHandle LocalMoveX(Transform* target, float x, float duration);
  static TweenHandle LocalMoveY(Transform* target, float y, float duration);
  // Scale to (s, s) keeping z, or to a full vector.
  static TweenHandle Scale(Transform* target, float uniform, float duration);
  static TweenHandle Scale(Transform* target, Vec3 to, float duration);
  // Local Euler angles, interpolated per axis in degrees.
  static TweenHandle LocalRotate(Transform* target, Vec3 eulerDegrees, float duration);
  // Alpha of an image, a text or any graphic; of a canvas group.
  static TweenHandle Fade(Graphic* target, float alpha, float duration);
  static TweenHandle Fade(CanvasGroup* target, float alpha, float duration);
  // A number from `from` to `to` handed to `apply`; `target` (may be null)
  // ties its life to an object.
  static TweenHandle Value(Object* target, float from, float to, float duration, std::function<void(float)> apply);

  // Kills the tweens of `target` (or of components of the object `target`);
  // with `complete` they jump to their end and run their callbacks. Returns
  // how many were killed.
  static int Kill(Object* target, bool complete = false);
  static void KillAll();
  static int ActiveCount();
  // Advances every tween; the Animate hook calls this with the frame times.
  static void Step(float deltaTime, float unscaledDeltaTime);
};

}  // namespace meow
