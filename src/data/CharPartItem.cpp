#include "data/CharPartItem.h"

#include "data/OrderUtil.h"

namespace meow {

CharPartItem::CharPartItem(std::string seq_, int spNum_, KindType kind_, OrderType order_)
    : seq(std::move(seq_)), kind(kind_), order(order_), spNum(spNum_), orderSt(OrderUtil::EnumToString(order_)),
      spriteName(orderSt + "_" + std::to_string(spNum_)) {}

}  // namespace meow
