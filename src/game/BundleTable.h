#pragma once

#include <memory>
#include <string>

#include "engine/core/Sprite.h"

namespace meow {

class Text;

// The bundles the store can show: those of the store catalog that also have
// a name and a picture in the bundle tables.
class BundleTable {
 public:
  BundleTable() = delete;

  // The smaller of the catalog's bundle count and the tables' length; a
  // mismatch is logged.
  static int Count();
  // Localised name and picture of bundle `bundleSeq` (0 <= bundleSeq < Count()).
  static std::string Name(int bundleSeq);
  static std::shared_ptr<Sprite> Picture(int bundleSeq);
  // Bundles 0 and 1 show their name beside the picture, the others under it.
  static bool NameBeside(int bundleSeq) { return bundleSeq == 0 || bundleSeq == 1; }
  // Shows `name` in the label bundle `bundleSeq` uses (`beside` or `under`) and hides the other.
  static void ShowName(int bundleSeq, const std::string& name, Text* beside, Text* under);
};

}  // namespace meow
