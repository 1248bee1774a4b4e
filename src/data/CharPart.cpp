/*
 * Builds parts and copies one over another; the copy shares the linked part instead of cloning it.
 */
#include "data/CharPart.h"

namespace meow {

// multiOrder reads charPartItem, not the moved-from `item`; this works because charPartItem is
// declared, and so initialised, first.
CharPart::CharPart(CharPartItem item, CharPartPtr link, int itemType_, int adCount_, float x, float y)
    : charPartItem(std::move(item)), screenX(x), screenY(y), linkPart(std::move(link)), itemType(itemType_),
      multiOrder(IsMultiOrder(charPartItem.order) ? 1 : -1), adCount(adCount_) {}

void CharPart::Set(const CharPart& other) {
  charPartItem = other.charPartItem;
  linkPart = other.linkPart;
  pantType = other.pantType;
  itemType = other.itemType;
  screenX = other.screenX;
  screenY = other.screenY;
  if (IsMultiOrder(charPartItem.order)) multiOrder = 1;
  adCount = 0;
}

}  // namespace meow
