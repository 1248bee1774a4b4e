/*
 * Builds a part record and derives its sprite name once, from the draw order's name and the
 * number.
 */
#include "data/CharPartItem.h"

#include <charconv>

#include "data/OrderUtil.h"

namespace meow {

CharPartItem::CharPartItem(std::string seq_, int spNum_, KindType kind_, OrderType order_)
    : seq(std::move(seq_)), kind(kind_), order(order_), spNum(spNum_), orderSt(OrderUtil::EnumToString(order_)) {
  // A 32-bit int needs at most 11 characters, as in "-2147483648", so to_chars cannot run out of
  // room.
  char number[12];
  char* const end = std::to_chars(number, number + sizeof number, spNum_).ptr;
  spriteName.reserve(orderSt.size() + 1 + static_cast<size_t>(end - number));
  spriteName.append(orderSt).append(1, '_').append(number, static_cast<size_t>(end - number));
}

}  // namespace meow
