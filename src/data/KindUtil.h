#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "data/KindType.h"

namespace meow {

// Part kinds <-> names <-> layer values (of the current layer table).
class KindUtil {
 public:
  KindUtil() = delete;

  static std::string EnumToString(KindType kind);
  // Nullopt (with an error log) for a name that is not one of the 33.
  static std::optional<KindType> StringToEnum(std::string_view name);
  static std::optional<int> StringToIntKind(std::string_view name);
  // First kind with that layer value; `TailAcRear` when none has it.
  static KindType IntToEnum(int kindNum);
  static std::string IntToString(int kindNum);
};

}  // namespace meow
