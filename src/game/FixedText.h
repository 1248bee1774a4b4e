#pragma once

#include <string>
#include <string_view>

namespace meow {

// Texts the game writes in Korean: Korean players see the constant itself,
// others the translation under `key` (the constant when there is none).
class FixedText {
 public:
  FixedText() = delete;

  static std::string Get(std::string_view korean, std::string_view key);
  // The question before an advert unlock (one advert, or the three-advert kind).
  static std::string AdvertUnlockQuestion(bool threeAdverts);
};

}  // namespace meow
