#pragma once

#include <memory>
#include <string>
#include <vector>

#include "MakerWorld.h"
#include "engine/ui/Button.h"
#include "game/InGameManager.h"
#include "maker/InMakingManager.h"
#include "maker/ItemTypeButtonUI.h"
#include "maker/MakingCanvas.h"
#include "services/ScriptedAdProvider.h"

namespace meow::test {

// The making screen loaded from its layout file over a MakerWorld, with the
// game state, a scripted advert service and small stand-in UI atlases.
class MakingScreenWorld : public MakerWorld {
 public:
  explicit MakingScreenWorld(std::vector<TestPart> extraParts = {}, std::vector<std::string> paidTabs = {},
                             std::string collectionReward = {});
  ~MakingScreenWorld();

  // Opens "MakingScene" and runs its first frames.
  void OpenScreen();
  void Frames(int count, double seconds = 1.0 / 60);

  MakingCanvas& Canvas() const { return *InMakingManager::Instance->makingCanvas; }
  CharPartSetting& Character() const { return *InMakingManager::Instance->makingCharacter; }
  InGameManager& Game() const;
  // The grid's shown buttons in order, by object name (the clear button is "ClearButton").
  std::vector<std::string> GridNames() const;
  ItemTypeButtonUI* GridButton(const std::string& sprite) const;
  GameObject* Find(const std::string& path) const;
  void Tap(const std::string& path) const;
  void OpenTab(const std::string& order);
  // Opens a tab and taps one of its parts, then runs a frame.
  void Pick(const std::string& tab, const std::string& sprite);
  // The scene data file as it is on disk.
  std::string DataFileBytes() const;
  // Answers the open alert.
  void AlertYes();
  void AlertNo();
  bool AlertOpen() const;
  std::string AlertText() const;
  // A rewarded advert ready to show; then the shown one watched to its reward.
  void LoadAdvert();
  void WatchAdvertToTheEnd();

  std::shared_ptr<ScriptedAdProvider> provider = std::make_shared<ScriptedAdProvider>();

 private:
  void WriteUiAtlases();
};

}  // namespace meow::test
