/*
 * Numbers the nine alignments row by row, three to a row, because the factors are computed from
 * the value: MiddleRight is 5, so 5 % 3 gives 1 across and 5 / 3 gives 0.5 down.
 */
#pragma once

#include <optional>
#include <string_view>

namespace meow {

enum class TextAlignment {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight,
};

// 0 left / top, 0.5 centre / middle, 1 right / bottom.
inline float HorizontalFactor(TextAlignment a) { return static_cast<float>(static_cast<int>(a) % 3) * 0.5f; }
inline float VerticalFactor(TextAlignment a) { return static_cast<float>(static_cast<int>(a) / 3) * 0.5f; }

// Parses "UpperLeft" ... "LowerRight".
std::optional<TextAlignment> ParseTextAlignment(std::string_view name);
std::string_view TextAlignmentName(TextAlignment a);

}  // namespace meow
