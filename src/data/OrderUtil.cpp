/*
 * Converts draw orders by the fixed name list, whose index is the enum value, and by the numbers
 * of the current layer table. Text to number goes name, enum, table; the way back searches the
 * table by value.
 */
#include "data/OrderUtil.h"

#include "data/LayerTable.h"
#include "data/PartTypeNames.h"
#include "engine/base/Log.h"

namespace meow {

std::string OrderUtil::EnumToString(OrderType order) {
  // A value outside the name list throws here rather than reading past it.
  return std::string(kPartTypeNames.at(static_cast<size_t>(order)));
}

std::optional<OrderType> OrderUtil::StringToEnum(std::string_view name) {
  if (const auto index = PartTypeIndex(name)) return static_cast<OrderType>(*index);
  Log::Error("OrderUtil: unknown draw order \"" + std::string(name) + "\"");
  return std::nullopt;
}

std::optional<int> OrderUtil::StringToIntOrder(std::string_view name) {
  const auto order = StringToEnum(name);
  if (!order) return std::nullopt;
  const int* value = LayerTable::Current().Order.Find(*order);
  // Nullopt here is not logged, unlike an unknown name.
  if (!value) return std::nullopt;
  return *value;
}

OrderType OrderUtil::IntToEnum(int orderNum) {
  for (const auto& [order, value] : LayerTable::Current().Order) {
    if (value == orderNum) return order;
  }
  return OrderType::TailAcRear;
}

std::string OrderUtil::IntToString(int orderNum) { return EnumToString(IntToEnum(orderNum)); }

}  // namespace meow
