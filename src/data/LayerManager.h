#pragma once

#include "data/LayerTable.h"
#include "engine/core/Behaviour.h"

namespace meow {

// The process-wide layer table service: on creation it loads the packaged
// table "data/LayerTable.xml" into LayerTable::Current(). The first instance
// survives scene changes; a later one destroys itself.
class LayerManager : public Behaviour {
 public:
  static LayerManager* Instance();
  static constexpr const char* kTablePath = "data/LayerTable.xml";

  // The loaded table (`Order`, `Kind`, the default part codes).
  const LayerTable& Table() const { return LayerTable::Current(); }

  // Reads and checks the packaged table; false (with error logs) when it
  // is missing, malformed or breaks a rule.
  static bool LoadPackagedTable();

 protected:
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace meow
