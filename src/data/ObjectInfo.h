/*
 * Gathers compile-time defaults, colours and layout numbers that are read straight from the class,
 * without an instance. The bubble arrays run in parallel: one style number indexes all of them, so
 * a new style needs an entry in each. Text colours are meant to be fetched through TextColor,
 * which bounds the index.
 */
#pragma once

#include <array>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Math.h"

namespace meow {

// Fixed numbers, colours and per-style layout tables.
class ObjectInfo {
 public:
  ObjectInfo() = delete;

  static constexpr float defBGMVol = 0.5f;
  static constexpr float defSFXVol = 0.5f;
  static constexpr int defBGMMute = 1;
  static constexpr int defSFXMute = 1;
  // Read as a text colour index, 0 is the entry that TextColor also falls back to.
  static constexpr int defFontColor = 0;
  static constexpr int defColStage = 0;
  static constexpr int isPushMsg = 1;
  static constexpr int ITEM_COOL_TIME = 5;
  static constexpr int AD_REWARD = 200;

  // Files and preferences refer to these by position, so reordering them would recolour saved
  // texts.
  static constexpr std::array<Color, 12> arrayTextColor = {
      Color::FromBytes(75, 25, 30),    Color::FromBytes(230, 230, 230), Color::FromBytes(215, 68, 140),
      Color::FromBytes(255, 84, 84),   Color::FromBytes(255, 120, 25),  Color::FromBytes(255, 203, 23),
      Color::FromBytes(182, 250, 55),  Color::FromBytes(80, 225, 60),   Color::FromBytes(60, 235, 220),
      Color::FromBytes(70, 200, 255),  Color::FromBytes(110, 120, 250), Color::FromBytes(200, 101, 244),
  };

  // Speech bubble layout by bubble style 0-15.
  static constexpr std::array<float, 16> bubblePosLR = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, -0.2f, 0.2f, 0};
  // Style 11 is the only one with a negative value here; styles 13 and 14 share 0.2 and differ
  // only in the sign of their bubblePosLR.
  static constexpr std::array<float, 16> bubblePosUps = {0.33f, 0.33f, 0.262f, 0.33f, 0.33f, 0.44f, 0.44f, 0.24f,
                                                         0.24f, 0.2f,  0.2f,   -0.3f, 0,     0.2f,  0.2f,  0.23f};
  // Zero for all 16 styles, so at present no style differs from another here.
  static constexpr std::array<float, 16> bubbleHeightDowns = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  static constexpr std::array<float, 16> bubbleWidthRatios = {0.54f, 0.64f, 0.64f, 0.56f, 0.56f, 0.7f,
                                                              0.7f,  0.6f,  0.6f,  0.72f, 0.72f, 0.55f,
                                                              0.54f, 0.9f,  0.9f,  0.65f};
  static constexpr std::array<float, 16> bubbleHeightRatios = {0.54f, 0.64f, 0.64f, 0.56f, 0.56f, 0.64f,
                                                               0.64f, 0.4f,  0.4f,  0.5f,  0.5f,  0.55f,
                                                               0.48f, 0.4f,  0.4f,  0.55f};

  // These give channels as fractions from 0 to 1, unlike the byte values of the text colours.
  static constexpr Color seemsRed = {0.764f, 0.227f, 0.227f, 1};
  static constexpr Color seemsWhite = {0.9f, 0.9f, 0.9f, 1};
  static constexpr Color seemsBlue = {0.227f, 0.263f, 0.764f, 1};
  static constexpr Color mainCameraColor = {0.968f, 0.945f, 0.905f, 1};

  // Seven entries, so valid indexes are 0 to 6; a full round adds up to 1800.
  static constexpr std::array<int, 7> DAILY_REWARDS = {100, 100, 300, 100, 100, 400, 700};

  using ItemPair = std::pair<std::string_view, std::string_view>;
  // Item sets of the collections.
  static const std::array<std::vector<ItemPair>, 3>& AllItemSet();
  // The text colour of a colour index from a file or the preferences; an
  // index out of range counts as 0.
  static constexpr Color TextColor(int fontColor) {
    // The sign is tested before the cast to an unsigned type. With 12 colours, 11 picks the last
    // one, while 12 and -1 both give entry 0.
    const bool inRange = fontColor >= 0 && static_cast<size_t>(fontColor) < arrayTextColor.size();
    return arrayTextColor[inRange ? static_cast<size_t>(fontColor) : 0];
  }
};

}  // namespace meow
