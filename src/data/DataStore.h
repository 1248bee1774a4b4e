#pragma once

#include "data/StageRecords.h"

namespace meow {

// The whole data store without its engine shell: files, documents, catalog
// indexes and every record operation, plus the start-up steps that the
// engine shell runs one per frame.
class DataStore : public StageRecords {
 public:
  static constexpr int kReadSteps = 5;

  // isNew = the preference key "IsNew" is absent, unless the preferences were
  // damaged while the saves exist (then the key is written back).
  void ReadIsNew();
  // One step (0 to kReadSteps - 1) of the read phase that builds the
  // catalog indexes; false (with an error log) stops the read phase.
  bool ReadAllXmlStep(int step);
};

}  // namespace meow
