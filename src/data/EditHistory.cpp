#include "data/EditHistory.h"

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

}  // namespace meow
