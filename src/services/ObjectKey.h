#pragma once

#include <string_view>

namespace meow {

// Object keys: segments joined by '/', each of [A-Za-z0-9._-], none empty,
// "." or "..". Stores refuse every other key.
class ObjectKey {
 public:
  ObjectKey() = delete;
  static bool IsValid(std::string_view key);
};

}  // namespace meow
