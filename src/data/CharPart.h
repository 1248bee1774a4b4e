#pragma once

#include <memory>

#include "data/CharPartItem.h"

namespace meow {

struct CharPart;
using CharPartPtr = std::shared_ptr<CharPart>;

// A usable part: a catalog part with its position and unlock rules.
struct CharPart {
  CharPartItem charPartItem;
  float screenX = 0;
  float screenY = 0;
  CharPartPtr linkPart;  // worn together with this one; may chain
  int pantType = 0;
  int itemType = 0;      // an ItemType number
  int multiOrder = -1;   // 1 on FaceAcFront / FaceAcRear
  int adCount = 0;       // owned advert pieces of an ad3Item part

  CharPart() = default;
  CharPart(CharPartItem item, CharPartPtr link, int itemType_, int adCount_, float x, float y);

  // Copies item, link, pant type, unlock kind and position; resets adCount.
  void Set(const CharPart& other);

  static bool IsMultiOrder(OrderType order) {
    return order == OrderType::FaceAcFront || order == OrderType::FaceAcRear;
  }
};

}  // namespace meow
