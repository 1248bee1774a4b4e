#pragma once

#include <cstddef>
#include <deque>
#include <optional>
#include <string>

namespace meow {

// The undo and redo steps of one visit of a screen, as whole snapshots of
// what the file holds. Only the newest `limit` steps back are kept.
class EditHistory {
 public:
  static constexpr size_t kDefaultLimit = 100;

  explicit EditHistory(size_t limit = kDefaultLimit) : limit_(limit) {}

  // Starts over from `current`, with nothing to undo or redo.
  void Reset(std::string current);
  // Notes that the state is now `now`: when it differs from the current one
  // that becomes an undo step and the redo steps are dropped.
  void Record(std::string now);
  // The state to go back (or forward) to, or nullopt when there is none.
  // Nothing moves until Applied() says the state is in place.
  std::optional<std::string> UndoTarget() const;
  std::optional<std::string> RedoTarget() const;
  void UndoApplied();
  void RedoApplied();
  // Moves to the step nearest the current one that is `state` (back or
  // forward, the steps in between staying redo or undo steps); false,
  // moving nothing, when no step is `state`.
  bool MoveTo(const std::string& state);

  bool CanUndo() const { return !undo_.empty(); }
  bool CanRedo() const { return !redo_.empty(); }
  const std::string& Current() const { return current_; }

 private:
  size_t limit_;
  std::string current_;
  std::deque<std::string> undo_;
  std::deque<std::string> redo_;
};

}  // namespace meow
