/*
 * Converts part kinds by going through two tables: the fixed name list, whose index is the enum
 * value, and the current layer table, whose numbers are data. Number lookups therefore change when
 * another table is made current.
 */
#include "data/KindUtil.h"

#include "data/LayerTable.h"
#include "data/PartTypeNames.h"
#include "engine/base/Log.h"

namespace meow {

std::string KindUtil::EnumToString(KindType kind) {
  return std::string(kPartTypeNames.at(static_cast<size_t>(kind)));
}

std::optional<KindType> KindUtil::StringToEnum(std::string_view name) {
  if (const auto index = PartTypeIndex(name)) return static_cast<KindType>(*index);
  Log::Error("KindUtil: unknown part kind \"" + std::string(name) + "\"");
  return std::nullopt;
}

std::optional<int> KindUtil::StringToIntKind(std::string_view name) {
  const auto kind = StringToEnum(name);
  if (!kind) return std::nullopt;
  const int* value = LayerTable::Current().Kind.Find(*kind);
  if (!value) return std::nullopt;
  return *value;
}

KindType KindUtil::IntToEnum(int kindNum) {
  for (const auto& [kind, value] : LayerTable::Current().Kind) {
    if (value == kindNum) return kind;
  }
  // An unknown number looks the same as a real TailAcRear; callers that care must check first.
  return KindType::TailAcRear;
}

std::string KindUtil::IntToString(int kindNum) { return EnumToString(IntToEnum(kindNum)); }

}  // namespace meow
