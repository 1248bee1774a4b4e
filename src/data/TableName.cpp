/*
 * Checks table names by plain ASCII ranges, so the locale has no say in what counts as a letter,
 * and finds a placed-item name's kind number by a linear search.
 */
#include "data/TableName.h"

#include <algorithm>

namespace meow {

bool TableName::IsValid(std::string_view name) {
  const auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
  const auto digit = [](char c) { return c >= '0' && c <= '9'; };
  if (name.empty() || !letter(name.front())) return false;
  return std::all_of(name.begin(), name.end(), [&](char c) { return letter(c) || digit(c) || c == '_'; });
}

std::optional<int> TableName::FriendTypeOf(std::string_view name) {
  // Starts at 1 because slot 0 is a placeholder, not a kind; "object2_seq" gives 3.
  for (int k = 1; k < static_cast<int>(ByFriendType.size()); ++k) {
    if (ByFriendType[static_cast<size_t>(k)] == name) return k;
  }
  return std::nullopt;
}

}  // namespace meow
