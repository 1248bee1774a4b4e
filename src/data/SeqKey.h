#pragma once

#include <string>
#include <string_view>

namespace meow {

// A record number passed to a keyed lookup, given as a number or as its text.
class SeqKey {
 public:
  SeqKey(int value) : text(std::to_string(value)) {}
  SeqKey(std::string_view value) : text(value) {}
  SeqKey(const char* value) : text(value) {}
  SeqKey(const std::string& value) : text(value) {}

  const std::string& Text() const { return text; }

 private:
  std::string text;
};

}  // namespace meow
