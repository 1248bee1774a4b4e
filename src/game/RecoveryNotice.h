#pragma once

#include <string>
#include <vector>

#include "data/XmlDocuments.h"
#include "engine/base/Preferences.h"

namespace meow {

// What the player is told at start when damaged files were restored: one
// localised line per kind of repair, empty when nothing was repaired.
class RecoveryNotice {
 public:
  RecoveryNotice() = delete;

  static std::string Text(const std::vector<XmlDocuments::Recovery>& saves, Preferences::LoadOutcome preferences);
};

}  // namespace meow
