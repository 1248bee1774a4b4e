#pragma once

#include <string>

namespace meow {

// The signed-in account of the cloud backend.
struct AuthUser {
  std::string userId;
  std::string displayName;
  bool isAnonymous = false;
  bool operator==(const AuthUser&) const = default;
};

}  // namespace meow
