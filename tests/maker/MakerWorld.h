#pragma once

#include "support/TempDir.h"

#include <filesystem>
#include <string>
#include <vector>

#include "data/XMLManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "maker/CharPartSetting.h"

namespace meow::test {

// One catalog part: sprite name (order + "_" + number), centre in the part
// frame, linked sprite name and item type.
struct TestPart {
  std::string sprite;
  int x = 540;
  int y = 960;
  std::string link;
  std::string itemType;
};

// A fresh data folder with a small catalog, the layer table, an engine and
// a loaded data store; also builds rendered characters from the maker's
// part templates.
class MakerWorld {
 public:
  // `paidTabs`: group codes of tabs that must be bought; `collectionReward`:
  // sprite of the reward part of collection 0 (none when empty).
  explicit MakerWorld(std::vector<TestPart> extraParts = {}, std::vector<std::string> paidTabs = {},
                      std::string collectionReward = {});

  // The default catalog: five defaults, a three-member hair chain, linked tops,
  // face accessories and one part of every item type under Glasses.
  static std::vector<TestPart> DefaultParts();

  void Frame(double seconds = 1.0 / 60);
  // Restarts the data store from the files on disk (a new process).
  void Restart();

  XMLManager& Store() { return *store_; }
  // A character root with the part rules and a pool, under `parent` or at the root.
  CharPartSetting* CreateCharacter(Transform* parent = nullptr);
  // Item codes of the making record as written in the scene data file.
  std::vector<std::string> MakingRecordOnDisk() const;
  CharPartPtr Part(const std::string& sprite);
  static std::string Code(const std::string& sprite);

  const std::filesystem::path& Root() const { return root_; }
  Engine& GetEngine() { return engine_; }

 private:
  void WriteFiles(const std::vector<TestPart>& parts, const std::vector<std::string>& paidTabs,
                  const std::string& collectionReward);
  void StartStore();

  TempDir tempDir_{"meow-maker"};
  std::filesystem::path root_;
  Engine engine_;
  XMLManager* store_ = nullptr;
};

// Counts the objects below (and including) an object.
int CountObjects(const GameObject& object);

}  // namespace meow::test
