#pragma once

#include "support/TempDir.h"
#include "support/TextFile.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "data/DataStore.h"
#include "data/LayerManager.h"
#include "engine/base/Paths.h"
#include "engine/base/Preferences.h"

namespace meow::test {

namespace fs = std::filesystem;

// A private packaged folder (the shipped empty saves and layer table plus the
// small test catalogs) and an empty persistent folder, set as the process
// paths while it lives.
class DataTestEnv {
 public:
  DataTestEnv() {
    rootPath = tempDir.Path();
    fs::create_directories(Assets() / "xml");
    fs::create_directories(Assets() / "data");
    fs::create_directories(Persistent());
    const fs::path source = MEOW_SOURCE_DIR;
    for (const char* name : {"User", "UserHave", "PomletData", "MissionData"}) {
      fs::copy_file(source / "assets/xml" / (std::string(name) + ".xml"), Assets() / "xml" / (std::string(name) + ".xml"));
    }
    for (const auto& entry : fs::directory_iterator(source / "tests/data/fixtures")) {
      fs::copy_file(entry.path(), Assets() / "xml" / entry.path().filename());
    }
    fs::copy_file(source / "assets/data/LayerTable.xml", Assets() / "data/LayerTable.xml");
    Paths::SetAssetsPath(Assets());
    Paths::SetPersistentDataPath(Persistent());
    Preferences::Load();  // none saved yet
    LayerManager::LoadPackagedTable();
  }
  DataTestEnv(const DataTestEnv&) = delete;
  DataTestEnv& operator=(const DataTestEnv&) = delete;

  fs::path Assets() const { return rootPath / "assets"; }
  fs::path Persistent() const { return rootPath / "persistent"; }
  fs::path Working(const std::string& name) const { return Persistent() / "XML" / (name + ".xml"); }
  fs::path Packaged(const std::string& name) const { return Assets() / "xml" / (name + ".xml"); }

  // The store's start-up without the engine: paths, load, read phase.
  static bool Start(DataStore& store) {
    store.ReadIsNew();
    store.GetAllPath();
    if (!store.LoadXml()) return false;
    for (int step = 0; step < DataStore::kReadSteps; ++step) {
      if (!store.ReadAllXmlStep(step)) return false;
    }
    return true;
  }

  // Marks the game as started before, as the game state does on first start.
  static void MarkStarted() { Preferences::SetInt("IsNew", 1); }

 private:
  TempDir tempDir{"meow-data"};
  fs::path rootPath;
};

}  // namespace meow::test
