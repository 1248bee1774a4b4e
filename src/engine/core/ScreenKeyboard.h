#pragma once

#include <memory>
#include <string>

namespace meow {

// The on-screen keyboard: one at most is open. Text entry from the platform
// (or a test) goes into the open keyboard until it is closed.
class ScreenKeyboard {
 public:
  enum class Status { Visible, Done, Canceled, LostFocus };

  // Opens the keyboard with initial text and a hint; an open one loses focus.
  static std::shared_ptr<ScreenKeyboard> Open(std::string text, std::string hint = {});
  static std::shared_ptr<ScreenKeyboard> Current();
  static bool IsSupported();
  static void SetSupported(bool supported);

  Status GetStatus() const { return status_; }
  bool Active() const { return status_ == Status::Visible; }
  const std::string& Text() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }
  const std::string& Hint() const { return hint_; }
  // What an input method is composing and has not committed yet ("" when
  // nothing is); shown after the text, never part of it.
  const std::string& Composition() const { return composition_; }
  void SetComposition(std::string composing) {
    if (Active()) composition_ = std::move(composing);
  }

  // Called by the platform / tests.
  void Type(const std::string& utf8) {
    if (!Active()) return;
    composition_.clear();
    text_ += utf8;
  }
  void Backspace();
  void Close(Status how);

 private:
  ScreenKeyboard(std::string text, std::string hint) : text_(std::move(text)), hint_(std::move(hint)) {}
  std::string text_;
  std::string hint_;
  std::string composition_;
  Status status_ = Status::Visible;
};

}  // namespace meow
