/*
 * Chooses between a built-in Korean text and its translation. The language is read on each call,
 * so a text fetched earlier does not follow a language change.
 */
#include "game/FixedText.h"

#include "data/StringInfo.h"
#include "engine/base/Localization.h"

namespace meow {

std::string FixedText::Get(std::string_view korean, std::string_view key) {
  if (Localization::Language() == "Korean" || !Localization::Has(key)) return std::string(korean);
  return Localization::Get(key);
}

std::string FixedText::AdvertUnlockQuestion(bool threeAdverts) {
  return threeAdverts ? Get(StringInfo::AD3_GET_ITEM, StringInfo::AD3_GET_ITEM_Key)
                      : Get(StringInfo::AD_GET_ITEM, StringInfo::AD_GET_ITEM_Key);
}

}  // namespace meow
