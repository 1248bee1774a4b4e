/*
 * Builds the start-up notice by collecting one message key per kind of repair, then joining the
 * localised texts with line breaks.
 */
#include "game/RecoveryNotice.h"

#include <algorithm>

#include "data/StringInfo.h"
#include "engine/base/Localization.h"

namespace meow {

std::string RecoveryNotice::Text(const std::vector<XmlDocuments::Recovery>& saves,
                                 Preferences::LoadOutcome preferences) {
  std::vector<std::string_view> keys;
  const auto restored = [](const XmlDocuments::Recovery& file) { return file.fromLastGood; };
  if (std::any_of(saves.begin(), saves.end(), restored)) keys.push_back(StringInfo::SaveRestoredLastGood);
  // all_of is true for an empty list, so no saves means no line here. One restored and one
  // unrestored file give both lines.
  if (!std::all_of(saves.begin(), saves.end(), restored)) keys.push_back(StringInfo::SaveStartedOver);
  if (preferences == Preferences::LoadOutcome::RestoredFromLastGood) keys.push_back(StringInfo::SettingsRestored);
  if (preferences == Preferences::LoadOutcome::Damaged) keys.push_back(StringInfo::SettingsReset);
  std::string text;
  for (std::string_view key : keys) {
    if (!text.empty()) text += "\n";
    text += Localization::Get(key);
  }
  return text;
}

}  // namespace meow
