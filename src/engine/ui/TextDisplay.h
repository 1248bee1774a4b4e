#pragma once

#include <string>

namespace meow {

// A graphic that can show a string (the Text widget). Widgets that display
// text they own (InputField) write through this interface.
class TextDisplay {
 public:
  virtual ~TextDisplay() = default;
  virtual void ShowText(const std::string& text) = 0;
};

}  // namespace meow
