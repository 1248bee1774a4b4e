#pragma once

#include <string>

namespace meow {

// One row of the part position catalog.
struct CharPartItemPos {
  std::string itemSeq;
  int x = 0;
  int y = 0;
  std::string link;      // item code worn with this part, or empty
  std::string itemType;  // ItemType number, or empty for nomalItem
};

}  // namespace meow
