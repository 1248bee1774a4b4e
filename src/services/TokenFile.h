#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace meow {

// The signed-in account kept between runs: a JSON file in the data folder
// that only the user can read (mode 0600).
class TokenFile {
 public:
  struct Account {
    std::string subject, name, idToken, refreshToken;
  };

  TokenFile() = delete;

  static std::optional<Account> Load(const std::filesystem::path& path);
  static bool Save(const std::filesystem::path& path, const Account& account);
  static void Remove(const std::filesystem::path& path);
};

}  // namespace meow
