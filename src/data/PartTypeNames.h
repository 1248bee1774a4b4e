#pragma once

#include <array>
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

}  // namespace meow
