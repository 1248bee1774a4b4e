#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <variant>

namespace meow {

class Routine;

// What a suspended routine waits for; the scheduler checks it each frame.
struct WaitNone {};
struct NextFrame {};
struct WaitEndOfFrame {};
struct WaitFixedStep {};
struct WaitSeconds {
  float seconds = 0;
};
struct WaitRealSeconds {
  float seconds = 0;
};
// Waits until `condition` returns true, checked once per frame. The
// condition is moved to the heap at once and the awaiting routine takes it
// over: GCC 12 destroys a co_await operand temporary that owns captures
// twice, so this type must stay trivially destructible. (GCC 12 still never
// releases the captures of such a temporary lambda; bind a condition that
// owns resources to a local first.)
struct WaitUntil {
  explicit WaitUntil(std::function<bool()> c) : condition(new std::function<bool()>(std::move(c))) {}
  std::function<bool()>* condition;  // handed over to the routine's wait
};
// Handle of a started routine; awaiting one waits until it has ended.
struct RoutineHandle {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
};

namespace detail {
struct WaitDeadline {
  double until = 0;
  bool realTime = false;
};
struct WaitNested {
  std::coroutine_handle<> child;
};
struct WaitOther {
  uint64_t id = 0;
};
struct WaitCondition {
  std::unique_ptr<std::function<bool()>> condition;
};
using Wait = std::variant<WaitNone, NextFrame, WaitEndOfFrame, WaitFixedStep, WaitDeadline, WaitCondition,
                          WaitNested, WaitOther>;
double ScaledNow();
double RealNow();
uint64_t FrameNow();
}  // namespace detail

// A resumable routine written as a C++20 coroutine. Started on a behaviour
// (`Behaviour::StartRoutine`), which owns it: it stops for good when the
// behaviour's object is deactivated or destroyed. Coroutines take their
// parameters by value; member coroutines capture `this`, which is safe
// because the owner outlives its routines.
class Routine {
 public:
  struct promise_type {
    detail::Wait wait;
    uint64_t waitFrame = 0;  // frame in which `wait` was set
    std::exception_ptr error;

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }

    template <class W>
    auto await_transform(W&& w) {
      return Awaiter{this, ToWait(std::forward<W>(w))};
    }
    auto await_transform(Routine child) {
      return Awaiter{this, detail::WaitNested{child.Release()}};
    }

   private:
    static detail::Wait ToWait(NextFrame w) { return w; }
    static detail::Wait ToWait(WaitEndOfFrame w) { return w; }
    static detail::Wait ToWait(WaitFixedStep w) { return w; }
    static detail::Wait ToWait(WaitUntil w) {
      return detail::WaitCondition{std::unique_ptr<std::function<bool()>>(w.condition)};
    }
    static detail::Wait ToWait(WaitSeconds w) { return detail::WaitDeadline{detail::ScaledNow() + w.seconds, false}; }
    static detail::Wait ToWait(WaitRealSeconds w) { return detail::WaitDeadline{detail::RealNow() + w.seconds, true}; }
    static detail::Wait ToWait(RoutineHandle h) { return detail::WaitOther{h.id}; }
  };
  using Handle = std::coroutine_handle<promise_type>;

  struct Awaiter {
    promise_type* promise;
    detail::Wait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<>) {
      promise->wait = std::move(wait);
      promise->waitFrame = detail::FrameNow();
    }
    void await_resume() const noexcept {}
  };

  Routine() = default;
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      Reset();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  ~Routine() { Reset(); }

  Handle Release() { return std::exchange(handle_, {}); }
  explicit operator bool() const { return static_cast<bool>(handle_); }

 private:
  explicit Routine(Handle h) : handle_(h) {}
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

}  // namespace meow
