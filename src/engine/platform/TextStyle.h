#pragma once

#include "engine/platform/FontFace.h"
#include "engine/platform/TextAlignment.h"

namespace meow {

// How a text is set into its rectangle. Font sizes are in points; one point is
// `unitsPerPoint` rectangle units (1 for canvas text, smaller for world labels).
struct TextStyle {
  FontFace face;
  float fontSize = 36;
  bool autoSize = false;  // best fit between minSize and maxSize
  float minSize = 10;
  float maxSize = 72;
  float lineSpacing = 1;  // multiple of the font's line height
  TextAlignment alignment = TextAlignment::UpperLeft;
  float unitsPerPoint = 1;
};

}  // namespace meow
