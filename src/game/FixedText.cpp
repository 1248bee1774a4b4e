#include "game/FixedText.h"

#include "engine/base/Localization.h"

namespace meow {

std::string FixedText::Get(std::string_view korean, std::string_view key) {
  if (Localization::Language() == "Korean" || !Localization::Has(key)) return std::string(korean);
  return Localization::Get(key);
}

}  // namespace meow
