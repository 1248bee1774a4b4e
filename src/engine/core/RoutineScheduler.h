#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace meow {

// Runs the routines of all behaviours. Each routine is a stack of coroutine
// frames (a routine awaiting another routine pushes it); only the innermost
// frame waits.
class RoutineScheduler {
 public:
  enum class Phase { Update, FixedStep, EndOfFrame };

  ~RoutineScheduler();

  RoutineHandle Start(ObjectId owner, Routine routine);
  void Stop(RoutineHandle handle);
  void StopOwnedBy(ObjectId owner);
  bool IsRunning(uint64_t id) const;
  void Step(Phase phase);
  size_t Count() const { return states_.size(); }

 private:
  struct State {
    uint64_t id = 0;
    ObjectId owner;
    std::vector<Routine::Handle> stack;
    bool cancelled = false;
    bool running = false;
  };

  bool Ready(const State& state, Phase phase) const;
  void Advance(State& state);
  static void DestroyFrames(State& state);
  void RemoveFinished();

  std::vector<std::unique_ptr<State>> states_;
  uint64_t nextId_ = 1;
  int stepping_ = 0;
};

}  // namespace meow
