#include "data/BubbleText.h"

#include "data/StringInfo.h"
#include "engine/base/Localization.h"

namespace meow {
namespace {

// The placeholder of any language counts, so a language change does not
// turn a stored placeholder into the player's text.
bool IsPlaceholder(const std::string& text) {
  const std::string_view key = StringInfo::defaultText;
  return text == key || Localization::IsTextOfKey(key, text);
}

}  // namespace

BubbleText::BubbleText(std::string bubbleSeq_, std::string trSeq_, std::string text_, int fontColor_, int fontSize_)
    : bubbleSeq(std::move(bubbleSeq_)), trSeq(std::move(trSeq_)), text(std::move(text_)), fontColor(fontColor_),
      fontSize(fontSize_), isStart(text.empty() || IsPlaceholder(text)) {}

}  // namespace meow
