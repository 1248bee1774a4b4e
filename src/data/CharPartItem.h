#pragma once

#include <string>

#include "data/KindType.h"
#include "data/OrderType.h"

namespace meow {

// One character part of the catalog.
struct CharPartItem {
  std::string seq;  // six-digit item code
  KindType kind = KindType::TailAcRear;
  OrderType order = OrderType::TailAcRear;
  int spNum = 0;
  std::string orderSt;     // the draw order's name
  std::string spriteName;  // orderSt + "_" + spNum

  CharPartItem() = default;
  CharPartItem(std::string seq_, int spNum_, KindType kind_, OrderType order_);
};

}  // namespace meow
