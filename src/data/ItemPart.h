#pragma once

#include <string>

namespace meow {

// One placed-item row of a catalog (background, object, animal, bubble, text).
struct ItemPart {
  std::string itemSeq;
  std::string seqName;  // the table name
  std::string typeSeq;  // sprite key and ownership code
  int itemType = 0;
};

}  // namespace meow
