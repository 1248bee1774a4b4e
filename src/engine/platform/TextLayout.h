#pragma once

#include <string>
#include <vector>

namespace meow {

// One laid-out line. Positions are in rectangle units from its left and top edges.
struct TextLine {
  size_t firstChar = 0;  // index of the first code point
  size_t charCount = 0;  // code points on the line (a wrap's dropped spaces excluded)
  float x = 0;           // left edge of the line after alignment
  float top = 0;
  float width = 0;
  float EndAdvance() const { return x + width; }  // advance after the last character
};

// Result of setting a text: the chosen size and the lines.
struct TextLayout {
  std::u32string codePoints;
  float fontSize = 0;     // the size used (the best fit when sizing automatically)
  int pixelSize = 0;      // the font's pixel size behind fontSize
  float lineHeight = 0;   // distance between line tops
  float rectWidth = 0;
  float rectHeight = 0;
  float contentHeight = 0;
  bool fits = true;       // every line fits the width and all lines the height
  std::vector<TextLine> lines;

  int LineCount() const { return static_cast<int>(lines.size()); }
};

}  // namespace meow
