#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace meow {

// What one complete upload holds: each save file's size and SHA-256. It is
// uploaded after the files, so a restore that finds it and matching hashes
// knows the three files belong together.
struct CloudManifest {
  struct Entry {
    std::string name;  // "PomletData", "User", "UserHave"
    std::uint64_t size = 0;
    std::string sha256;  // lower-case hex
  };

  static constexpr int kVersion = 1;
  std::vector<Entry> files;

  const Entry* Find(std::string_view name) const;
  // True when the bytes have the entry's size and hash.
  static bool Matches(const Entry& entry, std::string_view bytes);
  static Entry Describe(std::string name, std::string_view bytes);

  std::string ToJson() const;
  // Empty when the text is not a manifest of this version.
  static std::optional<CloudManifest> Parse(std::string_view text);
};

}  // namespace meow
