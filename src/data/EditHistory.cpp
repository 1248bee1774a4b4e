/*
 * Keeps undo and redo as two stacks of whole snapshots around one current state, each with its
 * nearest step at the back. Record pushes the old state; the Applied calls shift one snapshot
 * across, so undo and redo together never outgrow the limit.
 */
#include "data/EditHistory.h"

#include <algorithm>
#include <utility>

namespace meow {

void EditHistory::Reset(std::string current) {
  current_ = std::move(current);
  undo_.clear();
  redo_.clear();
}

void EditHistory::Record(std::string now) {
  if (now == current_) return;
  undo_.push_back(std::move(current_));
  // A limit of 0 leaves no undo step, since the one just pushed goes straight out.
  if (undo_.size() > limit_) undo_.pop_front();
  current_ = std::move(now);
  redo_.clear();
}

std::optional<std::string> EditHistory::UndoTarget() const {
  if (undo_.empty()) return std::nullopt;
  return undo_.back();
}

std::optional<std::string> EditHistory::RedoTarget() const {
  if (redo_.empty()) return std::nullopt;
  return redo_.back();
}

void EditHistory::UndoApplied() {
  if (undo_.empty()) return;
  redo_.push_back(std::move(current_));
  current_ = std::move(undo_.back());
  undo_.pop_back();
}

void EditHistory::RedoApplied() {
  if (redo_.empty()) return;
  undo_.push_back(std::move(current_));
  current_ = std::move(redo_.back());
  redo_.pop_back();
}

bool EditHistory::MoveTo(const std::string& state) {
  if (state == current_) return true;
  const auto back = std::find(undo_.rbegin(), undo_.rend(), state);
  const auto forward = std::find(redo_.rbegin(), redo_.rend(), state);
  if (back == undo_.rend() && forward == redo_.rend()) return false;
  // Reverse index 0 is one step away, so the loops run index + 1 times; a tie goes forward.
  if (forward != redo_.rend() && (back == undo_.rend() || forward - redo_.rbegin() <= back - undo_.rbegin())) {
    for (auto steps = forward - redo_.rbegin(); steps >= 0; --steps) RedoApplied();
  } else {
    for (auto steps = back - undo_.rbegin(); steps >= 0; --steps) UndoApplied();
  }
  return true;
}

}  // namespace meow
