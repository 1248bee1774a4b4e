/*
 * Keeps started routines in a list and resumes them when their waits are over. Start runs a
 * routine to its first wait, then Step goes through the list once per phase, asks Ready about each
 * innermost frame and hands the ready ones to Advance. Stopping only sets a flag. Entries leave
 * the list in RemoveFinished, which is called only while the stepping_ counter is zero, so
 * routines may start or stop others while they run.
 */
#include "engine/core/RoutineScheduler.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/base/Log.h"
#include "engine/core/Time.h"

namespace meow {

namespace detail {
double ScaledNow() { return Time::TimeSinceStart(); }
double RealNow() { return Time::RealtimeSinceStartup(); }
uint64_t FrameNow() { return Time::FrameCount(); }
}  // namespace detail

RoutineScheduler::~RoutineScheduler() {
  for (auto& state : states_) DestroyFrames(*state);
}

RoutineHandle RoutineScheduler::Start(ObjectId owner, Routine routine) {
  Routine::Handle root = routine.Release();
  if (!root) return {};
  auto state = std::make_unique<State>();
  state->id = nextId_++;
  state->owner = owner;
  state->stack.push_back(root);
  // The State lives on the heap, so this reference stays valid even if the routine starts others
  // and states_ reallocates.
  State& ref = *state;
  states_.push_back(std::move(state));
  RoutineHandle handle{ref.id};
  Advance(ref);  // runs up to the first wait
  if (stepping_ == 0) RemoveFinished();
  return handle;
}

void RoutineScheduler::Stop(RoutineHandle handle) {
  for (auto& state : states_) {
    // Only flagged here, since a routine may be stopping itself: its frame must reach its next
    // suspension before it can be destroyed.
    if (state->id == handle.id) state->cancelled = true;
  }
  if (stepping_ == 0) RemoveFinished();
}

void RoutineScheduler::StopOwnedBy(ObjectId owner) {
  for (auto& state : states_) {
    if (state->owner == owner) state->cancelled = true;
  }
  if (stepping_ == 0) RemoveFinished();
}

bool RoutineScheduler::IsRunning(uint64_t id) const {
  return std::any_of(states_.begin(), states_.end(), [id](const auto& s) {
    return s->id == id && !s->cancelled && !s->stack.empty();
  });
}

bool RoutineScheduler::Ready(const State& state, Phase phase) const {
  const auto& promise = state.stack.back().promise();
  // Waits that test this cannot end in the frame recorded in waitFrame, even if the phase comes
  // round again.
  const bool laterFrame = promise.waitFrame < Time::FrameCount();
  return std::visit(
      [&](const auto& wait) -> bool {
        using W = std::decay_t<decltype(wait)>;
        if constexpr (std::is_same_v<W, WaitNone>) {
          return true;
        } else if constexpr (std::is_same_v<W, NextFrame>) {
          return phase == Phase::Update && laterFrame;
        } else if constexpr (std::is_same_v<W, WaitEndOfFrame>) {
          return phase == Phase::EndOfFrame;
        } else if constexpr (std::is_same_v<W, WaitFixedStep>) {
          return phase == Phase::FixedStep && laterFrame;
        } else if constexpr (std::is_same_v<W, detail::WaitDeadline>) {
          double now = wait.realTime ? detail::RealNow() : detail::ScaledNow();
          return phase == Phase::Update && laterFrame && now >= wait.until;
        } else if constexpr (std::is_same_v<W, detail::WaitCondition>) {
          return phase == Phase::Update && laterFrame && (!wait.condition || (*wait.condition)());
        } else if constexpr (std::is_same_v<W, detail::WaitOther>) {
          // Finished, stopped and unknown ids all count as over. With no later-frame test, a
          // waiter placed after its target in states_ resumes in the same Update pass; one placed
          // before it waits for the next.
          return phase == Phase::Update && !IsRunning(wait.id);
        } else {
          return false;  // nested frames are resumed by Advance
        }
      },
      promise.wait);
}

void RoutineScheduler::Advance(State& state) {
  ++stepping_;
  state.running = true;
  while (!state.cancelled && !state.stack.empty()) {
    Routine::Handle leaf = state.stack.back();
    // Clears the old wait, so what is read after resume was set by this run.
    leaf.promise().wait = WaitNone{};
    leaf.resume();
    if (leaf.done()) {
      if (leaf.promise().error) {
        try {
          std::rethrow_exception(leaf.promise().error);
        } catch (const std::exception& e) {
          Log::Error(std::string("Routine failed: ") + e.what());
        } catch (...) {
          Log::Error("Routine failed");
        }
        // An error ends the whole stack; awaiting frames are destroyed innermost first and never
        // see the exception.
        DestroyFrames(state);
        break;
      }
      leaf.destroy();
      state.stack.pop_back();
      continue;  // the awaiting frame goes on at once
    }
    if (auto* nested = std::get_if<detail::WaitNested>(&leaf.promise().wait)) {
      state.stack.push_back(Routine::Handle::from_address(nested->child.address()));
      continue;  // the awaited routine starts at once
    }
    break;
  }
  state.running = false;
  --stepping_;
}

void RoutineScheduler::DestroyFrames(State& state) {
  while (!state.stack.empty()) {
    state.stack.back().destroy();
    state.stack.pop_back();
  }
}

void RoutineScheduler::Step(Phase phase) {
  ++stepping_;
  // Routines started during the pass are appended past count; Start has already run them to their
  // first wait.
  size_t count = states_.size();
  for (size_t i = 0; i < count; ++i) {
    State& state = *states_[i];
    if (state.cancelled || state.stack.empty()) continue;
    if (Ready(state, phase)) Advance(state);
  }
  --stepping_;
  if (stepping_ == 0) RemoveFinished();
}

void RoutineScheduler::RemoveFinished() {
  std::erase_if(states_, [](const std::unique_ptr<State>& s) {
    // A frame that is still executing must not be destroyed.
    if (s->running) return false;
    if (s->cancelled) DestroyFrames(*s);
    return s->stack.empty();
  });
}

}  // namespace meow
