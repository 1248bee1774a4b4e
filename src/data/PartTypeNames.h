#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace meow {

// The 33 names shared by `OrderType` and `KindType`, indexed by enum value.
inline constexpr int kPartTypeCount = 33;

inline constexpr std::array<std::string_view, kPartTypeCount> kPartTypeNames = {
    "TailAcRear",  "CatTail",      "TailAcFront",   "BodyAcRear",    "HatRear",     "OuterRear",
    "FaceAcRear",  "EarrightRear", "EarleftRear",   "CatLower",      "Bottom",      "TopRear",
    "OuterMiddle", "CatUpper",     "TopFront",      "NecklaceRear",  "OuterFront",  "Gloves",
    "Foot",        "Shoes",        "BodyAcFront",   "CatHead",       "EyeLeft",     "EyeRight",
    "Eyebrow",     "Cheek",        "Mouth",         "FaceAcFront",   "Glasses",     "NecklaceFront",
    "EarrightFront", "EarleftFront", "HatFront",
};

// Enum value of one of the 33 names; nullopt for any other text.
constexpr std::optional<int> PartTypeIndex(std::string_view name) {
  for (int i = 0; i < kPartTypeCount; ++i) {
    if (kPartTypeNames[static_cast<size_t>(i)] == name) return i;
  }
  return std::nullopt;
}

}  // namespace meow
