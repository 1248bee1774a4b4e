#include "data/TableName.h"

#include <algorithm>

namespace meow {

bool TableName::IsKnown(std::string_view name) {
  return std::find(Known.begin(), Known.end(), name) != Known.end();
}

std::optional<int> TableName::FriendTypeOf(std::string_view name) {
  for (int k = 1; k < static_cast<int>(ByFriendType.size()); ++k) {
    if (ByFriendType[static_cast<size_t>(k)] == name) return k;
  }
  return std::nullopt;
}

}  // namespace meow
