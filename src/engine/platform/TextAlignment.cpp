/*
 * Converts alignments to names and back by table position, so kNames must keep the enum's order;
 * parsing needs an exact match, including case, and otherwise gives nullopt.
 */
#include "engine/platform/TextAlignment.h"

#include <array>

namespace meow {
namespace {
constexpr std::array<std::string_view, 9> kNames = {
    "UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter",
    "MiddleRight", "LowerLeft", "LowerCenter", "LowerRight"};
}

std::optional<TextAlignment> ParseTextAlignment(std::string_view name) {
  for (size_t i = 0; i < kNames.size(); ++i) {
    if (kNames[i] == name) return static_cast<TextAlignment>(i);
  }
  return std::nullopt;
}

std::string_view TextAlignmentName(TextAlignment a) { return kNames[static_cast<size_t>(a)]; }

}  // namespace meow
