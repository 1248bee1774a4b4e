/*
 * Builds and splits item codes made of a three-digit group and a three-digit number: 12 and 100
 * give "012100". The split goes by position, so it fits only values from 0 to 999.
 */
#include "data/ParseItemSeq.h"

#include <cstdio>

#include "data/OrderUtil.h"
#include "data/XmlValue.h"

namespace meow {

std::string ParseItemSeq::MakeItemSeq(int order, int itemSeq) { return numToD3(order) + numToD3(itemSeq); }

std::string ParseItemSeq::SplitItemSeq1(std::string_view itemSeq) { return std::string(itemSeq.substr(0, 3)); }

std::string ParseItemSeq::SplitItemSeq2(std::string_view itemSeq) {
  // substr would throw for a start beyond the end of a shorter code.
  if (itemSeq.size() <= 3) return {};
  return std::string(itemSeq.substr(3, 3));
}

std::string ParseItemSeq::numToD3(int num) {
  // The sign does not count as a digit: -1 -> "-001".
  const long long value = num;
  char buffer[24];
  // Negating in the wider type keeps the smallest int from overflowing.
  std::snprintf(buffer, sizeof buffer, value < 0 ? "-%03lld" : "%03lld", value < 0 ? -value : value);
  return buffer;
}

std::string ParseItemSeq::ItemSeqToStringSpName(std::string_view itemSeq) {
  const auto group = XmlValue::ParseInt(SplitItemSeq1(itemSeq));
  const auto number = XmlValue::ParseInt(SplitItemSeq2(itemSeq));
  if (!group || !number) return {};
  // The number loses its padding: "015011" ends in "_11".
  return OrderUtil::IntToString(*group) + "_" + std::to_string(*number);
}

}  // namespace meow
