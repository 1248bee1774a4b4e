/*
 * Decides whether this is a new install and runs the catalog read in steps. The steps must run in
 * ascending order: step 2 joins the parts and positions of steps 0 and 1, and step 4 sorts the
 * keys of the objects from step 3.
 */
#include "data/DataStore.h"

#include <algorithm>
#include <filesystem>
#include <string>

#include "data/LayerTable.h"
#include "data/PartTypeNames.h"
#include "data/StringInfo.h"
#include "engine/base/Log.h"
#include "engine/base/Preferences.h"

namespace meow {
namespace {

template <class V>
std::vector<int> SortedKeys(const FileOrderMap<V>& map) {
  std::vector<int> keys;
  keys.reserve(map.Size());
  // The map iterates in file order, so the keys have to be sorted separately.
  for (const auto& entry : map) keys.push_back(entry.first);
  std::sort(keys.begin(), keys.end());
  return keys;
}

}  // namespace

void DataStore::ReadIsNew() {
  const std::string_view key = StringInfo::preferenceKeyList[8];
  isNew = !Preferences::HasKey(key);
  // Damaged preferences are not a new install: saves that exist stay.
  const Preferences::LoadOutcome outcome = Preferences::LastLoad();
  const bool prefsDamaged = outcome == Preferences::LoadOutcome::Damaged ||
                            outcome == Preferences::LoadOutcome::RestoredFromLastGood;
  std::error_code error;
  // With an error code, exists returns false instead of throwing, so a failed check counts as no
  // saves and isNew stays true.
  if (isNew && prefsDamaged && std::filesystem::exists(DataFolder() / (std::string(xmlUserName) + ".xml"), error)) {
    Log::Warning("XMLManager: the preferences lost \"" + std::string(key) + "\" but the saves exist; they are kept");
    Preferences::SetInt(key, 1);
    Preferences::Save();
    isNew = false;
  }
}

bool DataStore::ReadAllXmlStep(int step) {
  bool ok = true;
  switch (step) {
    case 0:
      ok = LoadAllPartItem();
      break;
    case 1:
      ok = LoadAllPositionItem();
      break;
    case 2:
      // `ok` in the condition ends the loop at the first draw order that fails.
      for (int i = 0; ok && i < kPartTypeCount; ++i) {
        const auto order = static_cast<OrderType>(i);
        ok = LoadCharPartItemByPart_Order(order);
        const int v = LayerTable::Current().OrderValue(order);
        auto entry = listAllPartDic.find(v);
        if (ok && entry != listAllPartDic.end()) listAllPartKeysDic[v] = SortedKeys(entry->second);
      }
      break;
    case 3:
      ok = LoadAllObj();
      break;
    case 4:
      for (int k = 1; k <= 6; ++k) {
        auto entry = listAllObjDic.find(k);
        if (entry != listAllObjDic.end()) listAllObjKeysDic[k] = SortedKeys(entry->second);
      }
      break;
    default:
      ok = false;
  }
  // The log counts steps from 1, so a failure in step 0 is reported as step 1.
  if (!ok) Log::Error("XMLManager: reading the catalog stopped at step " + std::to_string(step + 1));
  return ok;
}

}  // namespace meow
