/*
 * Runs timed changes of values and object properties. Each starter puts a TweenState into one
 * static Runner, and the TweenHandle it returns finds that state by id, so calls on a finished
 * tween do nothing. Step uses up the delay, runs begin to read the start value, then calls apply
 * with eased progress and finally the completion callback. Ending a single tween only marks it
 * done; Step erases it after its loop, so callbacks can start or kill tweens meanwhile.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace meow {

namespace {

// Frame times add up with rounding; this much short of the end counts as there.
constexpr float kTimeEpsilon = 1e-5f;

struct TweenState {
  uint64_t id = 0;
  bool hasTarget = false;
  Ref<Object> target;
  ObjectId owner;  // the target's game object, for Kill(gameObject)
  float duration = 0;
  float delay = 0;
  float elapsed = 0;
  Ease ease = Ease::Default;
  bool unscaled = false;
  bool started = false;
  bool done = false;
  uint64_t createdFrame = 0;
  std::function<void()> begin;       // reads the start value
  std::function<void(float)> apply;  // eased progress 0..1
  std::function<void()> onComplete;
};

struct Runner {
  // Held by pointer so that a TweenState stays at its address when a callback starts a tween and
  // the vector grows.
  std::vector<std::unique_ptr<TweenState>> tweens;
  // Ids count up and are not reused, so an old handle cannot reach a newer tween.
  uint64_t nextId = 1;
  bool stepping = false;
};

Runner& R() {
  static Runner runner;
  return runner;
}

TweenState* FindTween(uint64_t id) {
  for (auto& t : R().tweens) {
    if (t->id == id && !t->done) return t.get();
  }
  return nullptr;
}

// A tween without a target counts as alive. A component also counts as gone once its game object
// is missing or being destroyed.
bool TargetAlive(const TweenState& t) {
  if (!t.hasTarget) return true;
  Object* o = t.target.Get();
  if (!o || o->IsDestroying()) return false;
  if (auto* c = dynamic_cast<Component*>(o)) {
    GameObject* go = c->GetGameObject();
    if (!go || go->IsDestroying()) return false;
  }
  return true;
}

void Finish(TweenState& t) {
  // Marked before the callback runs, so the callback already sees this tween as inactive and
  // killing it again does nothing.
  t.done = true;
  if (t.onComplete) {
    // Moved out first, so the callback runs at most once and does not depend on the state while it
    // runs.
    auto callback = std::move(t.onComplete);
    Lifecycle::Guard("Tween completion", callback);
  }
}

TweenHandle Start(Object* target, float duration, std::function<void()> begin, std::function<void(float)> apply) {
  auto t = std::make_unique<TweenState>();
  t->id = R().nextId++;
  t->hasTarget = target != nullptr;
  t->target = target;
  // Only a component with a game object gets an owner; other targets are matched by their own id
  // alone.
  if (auto* c = dynamic_cast<Component*>(target); c && c->GetGameObject()) t->owner = c->GetGameObject()->Id();
  t->duration = std::max(0.0f, duration);
  t->createdFrame = Engine::Exists() ? Time::FrameCount() : 0;
  t->begin = std::move(begin);
  t->apply = std::move(apply);
  TweenHandle handle(t->id);
  R().tweens.push_back(std::move(t));
  return handle;
}

// A tween of one property of `target`: `get` reads the start value when the
// tween starts, `set` writes each interpolated value.
template <class T, class V, class Get, class Set>
TweenHandle PropertyTween(T* target, V to, float duration, Get get, Set set) {
  Ref<T> ref(target);
  // Shared by both lambdas: begin writes the start value here and apply reads it on every step.
  auto from = std::make_shared<V>();
  return Start(
      target, duration,
      [ref, from, get] {
        if (ref) *from = get(*ref);
      },
      [ref, from, to, set](float k) {
        if (ref) set(*ref, Lerp(*from, to, k));
      });
}

}  // namespace

TweenHandle& TweenHandle::SetEase(Ease ease) {
  if (TweenState* t = FindTween(id_)) t->ease = ease;
  return *this;
}

TweenHandle& TweenHandle::SetDelay(float seconds) {
  if (TweenState* t = FindTween(id_)) t->delay = std::max(0.0f, seconds);
  return *this;
}

TweenHandle& TweenHandle::OnComplete(std::function<void()> callback) {
  if (TweenState* t = FindTween(id_)) t->onComplete = std::move(callback);
  return *this;
}

TweenHandle& TweenHandle::SetUnscaled(bool unscaled) {
  if (TweenState* t = FindTween(id_)) t->unscaled = unscaled;
  return *this;
}

void TweenHandle::Kill(bool complete) {
  TweenState* t = FindTween(id_);
  if (!t) return;
  // A plain kill leaves the property where it is and skips onComplete.
  if (!complete) {
    t->done = true;
    return;
  }
  if (TargetAlive(*t)) {
    // A tween still waiting or not yet stepped has no start value, so begin has to run before
    // apply.
    if (!t->started && t->begin) t->begin();
    t->apply(Easing::Evaluate(t->ease, 1));
  }
  // Completion is reported even when the target is gone, unlike in Step, which drops such a tween
  // silently.
  Finish(*t);
}

bool TweenHandle::IsActive() const { return FindTween(id_) != nullptr; }

TweenHandle Tween::LocalMove(Transform* target, Vec3 to, float duration) {
  return PropertyTween(
      target, to, duration, [](const Transform& t) { return t.LocalPosition(); },
      [](Transform& t, Vec3 v) { t.SetLocalPosition(v); });
}

TweenHandle Tween::LocalMoveX(Transform* target, float x, float duration) {
  return PropertyTween(
      target, x, duration, [](const Transform& t) { return t.LocalPosition().x; },
      [](Transform& t, float v) {
        // The position is read afresh on each write and only x replaced, so a LocalMoveY or
        // another change to y and z can run alongside.
        Vec3 p = t.LocalPosition();
        t.SetLocalPosition({v, p.y, p.z});
      });
}

TweenHandle Tween::LocalMoveY(Transform* target, float y, float duration) {
  return PropertyTween(
      target, y, duration, [](const Transform& t) { return t.LocalPosition().y; },
      [](Transform& t, float v) {
        Vec3 p = t.LocalPosition();
        t.SetLocalPosition({p.x, v, p.z});
      });
}

TweenHandle Tween::Scale(Transform* target, float uniform, float duration) {
  return PropertyTween(
      target, Vec2{uniform, uniform}, duration, [](const Transform& t) { return t.LocalScale().XY(); },
      [](Transform& t, Vec2 v) { t.SetLocalScale({v.x, v.y, t.LocalScale().z}); });
}

TweenHandle Tween::Scale(Transform* target, Vec3 to, float duration) {
  return PropertyTween(
      target, to, duration, [](const Transform& t) { return t.LocalScale(); },
      [](Transform& t, Vec3 v) { t.SetLocalScale(v); });
}

TweenHandle Tween::LocalRotate(Transform* target, Vec3 eulerDegrees, float duration) {
  return PropertyTween(
      target, eulerDegrees, duration, [](const Transform& t) { return t.LocalEulerAngles(); },
      [](Transform& t, Vec3 v) { t.SetLocalEulerAngles(v); });
}

TweenHandle Tween::Fade(Graphic* target, float alpha, float duration) {
  return PropertyTween(
      target, alpha, duration, [](const Graphic& g) { return g.color.a; }, [](Graphic& g, float a) { g.color.a = a; });
}

TweenHandle Tween::Fade(CanvasGroup* target, float alpha, float duration) {
  return PropertyTween(
      target, alpha, duration, [](const CanvasGroup& g) { return g.alpha; },
      [](CanvasGroup& g, float a) { g.alpha = a; });
}

TweenHandle Tween::Value(Object* target, float from, float to, float duration, std::function<void(float)> apply) {
  // There is no begin because the start value is given by the caller. The target only decides how
  // long the tween lives and which Kill calls find it.
  return Start(target, duration, nullptr, [from, to, apply = std::move(apply)](float k) { apply(Lerp(from, to, k)); });
}

int Tween::Kill(Object* target, bool complete) {
  if (!target) return 0;
  ObjectId id = target->Id();
  // Ids are gathered first because completion callbacks may add tweens and so invalidate the
  // iteration. One that an earlier callback already ended is skipped by its handle but still
  // counted in the result.
  std::vector<uint64_t> ids;
  for (auto& t : R().tweens) {
    if (!t->done && t->hasTarget && (t->target.Id() == id || t->owner == id)) ids.push_back(t->id);
  }
  for (uint64_t tid : ids) TweenHandle(tid).Kill(complete);
  return static_cast<int>(ids.size());
}

void Tween::KillAll() {
  // Inside Step the loop still indexes the vector, so the tweens are only marked and Step erases
  // them. Neither path calls onComplete.
  if (R().stepping) {
    for (auto& t : R().tweens) t->done = true;
  } else {
    R().tweens.clear();
  }
}

int Tween::ActiveCount() {
  // Killed tweens stay in the vector until the next Step, so its size would count too many.
  return static_cast<int>(std::count_if(R().tweens.begin(), R().tweens.end(), [](const auto& t) { return !t->done; }));
}

void Tween::Step(float deltaTime, float unscaledDeltaTime) {
  uint64_t frame = Engine::Exists() ? Time::FrameCount() : 0;
  size_t count = R().tweens.size();  // tweens made by callbacks wait for the next frame
  R().stepping = true;
  for (size_t i = 0; i < count; ++i) {
    TweenState* t = R().tweens[i].get();
    if (t->done) continue;
    if (!TargetAlive(*t)) {
      t->done = true;
      continue;
    }
    // A tween made earlier in this frame waits for the next one, so it does not take in time from
    // before it existed. Frame 0, also used when there is no engine, is exempt.
    if (t->createdFrame == frame && frame != 0) continue;
    float dt = t->unscaled ? unscaledDeltaTime : deltaTime;
    if (t->delay > 0) {
      t->delay -= dt;
      if (t->delay > kTimeEpsilon) continue;
      // Time beyond the delay goes to the tween itself: with 0.05 left and a step of 0.08, the
      // delay ends at -0.03 and 0.03 counts as elapsed.
      dt = std::max(0.0f, -t->delay);
      t->delay = 0;
    }
    if (!t->started) {
      t->started = true;
      // Read after the delay, so the tween sets out from the value the property has by then.
      if (t->begin) t->begin();
    }
    t->elapsed += dt;
    // A duration of 0 meets the first test at once, so the tween ends on its first step without
    // dividing by zero.
    float progress = t->elapsed >= t->duration - kTimeEpsilon ? 1 : t->elapsed / t->duration;
    Lifecycle::Guard("Tween", [&] { t->apply(Easing::Evaluate(t->ease, progress)); });
    if (progress >= 1) Finish(*t);
  }
  R().stepping = false;
  std::erase_if(R().tweens, [](const std::unique_ptr<TweenState>& t) { return t->done; });
}

}  // namespace meow
