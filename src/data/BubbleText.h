#pragma once

#include <string>

namespace meow {

// The text of one placed speech bubble.
struct BubbleText {
  std::string bubbleSeq;
  std::string trSeq;
  std::string text;
  int fontColor = 0;
  int fontSize = 0;
  bool isStart = true;  // text empty or the localised placeholder

  BubbleText() = default;
  BubbleText(std::string bubbleSeq_, std::string trSeq_, std::string text_, int fontColor_, int fontSize_);
};

}  // namespace meow
