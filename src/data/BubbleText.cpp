#include "data/BubbleText.h"

#include "data/StringInfo.h"
#include "engine/base/Localization.h"

namespace meow {
namespace {

std::string Placeholder() {
  const std::string_view key = StringInfo::defaultText;
  return Localization::Has(key) ? Localization::Get(key) : std::string(key);
}

}  // namespace

BubbleText::BubbleText(std::string bubbleSeq_, std::string trSeq_, std::string text_, int fontColor_, int fontSize_)
    : bubbleSeq(std::move(bubbleSeq_)), trSeq(std::move(trSeq_)), text(std::move(text_)), fontColor(fontColor_),
      fontSize(fontSize_), isStart(text.empty() || text == Placeholder()) {}

}  // namespace meow
