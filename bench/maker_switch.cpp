// The making screen under quick use: rebuilding the part grid of a tab, and
// switching tabs while picking parts. After the first pick of each kind no
// rendered part object is created any more (counted, and the run fails if
// one is), and a tab rebuild has to fit in one 60 Hz frame (16.7 ms).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/AtlasInfo.h"
#include "data/LayerManager.h"
#include "data/XMLManager.h"
#include "engine/base/Log.h"
#include "engine/base/Paths.h"
#include "engine/base/Preferences.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/layout/EngineSystems.h"
#include "engine/platform/Resources.h"
#include "maker/InMakingManager.h"
#include "maker/MakerComponents.h"
#include "ui/UiKitComponents.h"

namespace {

namespace fs = std::filesystem;
using namespace meow;

int CountObjects(const GameObject& object) {
  int count = 1;
  for (size_t i = 0; i < object.ChildCount(); ++i) count += CountObjects(*object.Child(i));
  return count;
}

// The packaged game data in a fresh data folder, with the making screen open.
struct MakingScreen {
  Engine engine;
  fs::path root = fs::temp_directory_path() / "meow-bench-maker";

  MakingScreen() {
    static bool quiet = (Log::RemoveSink(0), true);
    (void)quiet;
    fs::remove_all(root);
    Paths::SetAssetsPath(fs::path(MEOW_BINARY_DIR) / "assets");
    Paths::SetPersistentDataPath(root);
    Preferences::DeleteAll();
    EngineSystems::Install(engine);
    RegisterUiKitComponents();
    RegisterMakerComponents();
    LayerManager::LoadPackagedTable();
    auto* store = GameObject::Create("XMLManager")->AddComponent<XMLManager>();
    bool ready = false;
    store->InitXml([&ready] { ready = true; });
    for (int i = 0; i < 20 && !ready; ++i) Frame();
    AtlasInfo::atlases = {Resources::LoadAtlas("SpriteAtlas/AllUIAtlas0"),
                          Resources::LoadAtlas("SpriteAtlas/AllUIAtlas1")};
    if (!ready || !SceneManager::LoadSceneImmediate("MakingScene") || !InMakingManager::Instance) {
      ok = false;
      return;
    }
    for (int i = 0; i < 30; ++i) Frame();
  }
  ~MakingScreen() {
    AtlasInfo::atlases = {};
    std::error_code ignored;
    fs::remove_all(root, ignored);
  }
  void Frame() { engine.Step(1.0 / 60); }
  MakingCanvas& Canvas() { return *InMakingManager::Instance->makingCanvas; }
  CharPartSetting& Character() { return *InMakingManager::Instance->makingCharacter; }
  CharPartPtr Part(const std::string& code) { return XMLManager::Instance()->UsePartByItemSeq(code); }

  bool ok = true;
};

void BM_TabRebuild(benchmark::State& state, std::string tab) {
  MakingScreen screen;
  if (!screen.ok) {
    state.SkipWithError("the making screen did not open (are the assets built?)");
    return;
  }
  for (auto _ : state) {
    screen.Canvas().CreateEachPartButton(tab);
    state.PauseTiming();
    screen.Frame();  // the old clear button goes at the end of the frame
    state.ResumeTiming();
  }
  state.counters["buttons"] = static_cast<double>(screen.Canvas().bottomElementContentsRoot->ChildCount());
}
BENCHMARK_CAPTURE(BM_TabRebuild, HatFront, std::string("HatFront"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TabRebuild, TopFront, std::string("TopFront"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TabRebuild, EyeLeft, std::string("EyeLeft"))->Unit(benchmark::kMillisecond);

// One round: open a tab and pick one of its parts, over several kinds,
// including a linked hair style and a top with its back piece.
const std::vector<std::pair<std::string, std::vector<std::string>>> kRound = {
    {"EyeLeft", {"013002", "013003"}},  {"Mouth", {"017002", "017004"}},  {"HatFront", {"021001", "021002"}},
    {"TopFront", {"011003", "011002"}}, {"Bottom", {"031001", "031002"}}, {"CatHead", {"012101", "012100"}},
};

void BM_SwitchTabsAndPick(benchmark::State& state) {
  MakingScreen screen;
  if (!screen.ok) {
    state.SkipWithError("the making screen did not open (are the assets built?)");
    return;
  }
  auto round = [&screen] {
    for (const auto& [tab, codes] : kRound) {
      screen.Canvas().OnPartMenuClick(tab);
      for (const std::string& code : codes) screen.Canvas().OnPartButtonClickEvent(screen.Part(code));
    }
  };
  round();  // first picks of every kind
  screen.Frame();
  const int partObjects = CountObjects(*screen.Character().GetGameObject());
  const int gridObjects = CountObjects(*screen.Canvas().bottomElementContentsRoot);
  for (auto _ : state) {
    round();
    state.PauseTiming();
    screen.Frame();
    state.ResumeTiming();
  }
  const int newParts = CountObjects(*screen.Character().GetGameObject()) - partObjects;
  const int newGrid = CountObjects(*screen.Canvas().bottomElementContentsRoot) - gridObjects;
  state.counters["newPartObjects"] = newParts;
  state.counters["newGridObjects"] = newGrid;
  state.counters["picksPerRound"] = 12;
  if (newParts != 0 || newGrid != 0) state.SkipWithError("objects were created after the first pick of a kind");
}
BENCHMARK(BM_SwitchTabsAndPick)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
