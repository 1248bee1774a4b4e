#pragma once

#include <string>
#include <string_view>

namespace meow {

// What of a received push message the player is shown: its text as UTF-8,
// control characters and broken bytes removed, at most 200 characters.
class PushMessageText {
 public:
  static constexpr size_t kMaxCharacters = 200;

  PushMessageText() = delete;

  static std::string Clean(std::string_view payload);
};

}  // namespace meow
