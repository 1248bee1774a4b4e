#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "data/KindType.h"
#include "data/OrderType.h"

namespace meow {

// Draw orders <-> names <-> layer values (of the current layer table).
class OrderUtil {
 public:
  OrderUtil() = delete;

  static std::string EnumToString(OrderType order);
  // Nullopt (with an error log) for a name that is not one of the 33.
  static std::optional<OrderType> StringToEnum(std::string_view name);
  static std::optional<int> StringToIntOrder(std::string_view name);
  // First order with that layer value; `TailAcRear` when none has it.
  static OrderType IntToEnum(int orderNum);
  static std::string IntToString(int orderNum);
  static KindType OrderToKind(OrderType order) { return static_cast<KindType>(order); }
};

}  // namespace meow
