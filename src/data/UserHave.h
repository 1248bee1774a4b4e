#pragma once

#include <string>

namespace meow {

// An item record: table name and item code.
struct UserHave {
  std::string seqName;
  std::string itemSeq;
  bool operator==(const UserHave&) const = default;
  bool operator<(const UserHave& other) const {
    return seqName != other.seqName ? seqName < other.seqName : itemSeq < other.itemSeq;
  }
};

}  // namespace meow
