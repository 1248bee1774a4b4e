/*
 * Joins the store catalog with the name and picture tables by bundle index. Count gives the range
 * that is valid in all of them, and Name and Picture index the tables without a check, so callers
 * must stay inside it.
 */
#include "game/BundleTable.h"

#include <algorithm>

#include "data/AtlasInfo.h"
#include "data/StringInfo.h"
#include "data/XMLManager.h"
#include "engine/base/Localization.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace meow {

int BundleTable::Count() {
  XMLManager* xml = XMLManager::Instance();
  const int catalog = xml ? xml->StoreBundleCount() : 0;
  // With 5 catalog bundles, 6 names and 4 pictures, tables is 4, so the mismatch is logged and 4
  // is returned. Without an XMLManager the result is 0.
  const int tables = static_cast<int>(std::min(StringInfo::Bundle_Name.size(), StringInfo::Bundle_Button_Name.size()));
  if (catalog != tables) {
    Log::Warning("Store: the catalog has " + std::to_string(catalog) + " bundles, the name and picture tables " +
                 std::to_string(tables) + "; showing " + std::to_string(std::min(catalog, tables)));
  }
  return std::min(catalog, tables);
}

std::string BundleTable::Name(int bundleSeq) {
  return Localization::Get(StringInfo::Bundle_Name[static_cast<size_t>(bundleSeq)]);
}

std::shared_ptr<Sprite> BundleTable::Picture(int bundleSeq) {
  const std::string_view name = StringInfo::Bundle_Button_Name[static_cast<size_t>(bundleSeq)];
  // An empty name is only logged; the atlas lookup still runs with it.
  if (name.empty()) Log::Error("상점이름 없음");
  return AtlasInfo::GetAtlasNotNumbering(AtlasInfo::AllUIAtlas, name);
}

void BundleTable::ShowName(int bundleSeq, const std::string& name, Text* beside, Text* under) {
  // Both labels get the text and just one is active; either pointer may be null.
  const bool nameBeside = NameBeside(bundleSeq);
  if (beside) {
    beside->GetGameObject()->SetActive(nameBeside);
    beside->SetText(name);
  }
  if (under) {
    under->GetGameObject()->SetActive(!nameBeside);
    under->SetText(name);
  }
}

}  // namespace meow
