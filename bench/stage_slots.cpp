// The slot screen with 99 full slots (ten made characters of twelve parts
// placed, ten objects of every other kind, ten bubble texts in each): saving
// the stage into a slot, loading a slot and rebuilding the stage from it, and
// composing one page of three slot pictures.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "data/LayerManager.h"
#include "data/XMLManager.h"
#include "engine/base/Log.h"
#include "engine/base/Paths.h"
#include "engine/base/Preferences.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/layout/EngineSystems.h"
#include "engine/layout/Prefab.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "maker/MakerComponents.h"
#include "stage/CharButtonUI.h"
#include "stage/InMainManager.h"
#include "stage/StageComponents.h"
#include "ui/UiKitComponents.h"

namespace meow {
namespace {

namespace fs = std::filesystem;

// Three benchmarks share one fixture, which reads the packaged data into the store, fills a stage
// through the store's own calls and copies it into the slots before any scene object is made. The
// saving case works on the store alone, the loading case goes through the store and the manager,
// and the page case drives three toggles. Building the world stays outside the timed loops. Every
// world uses the same temporary folder, so two processes running this at once would delete each
// other's files.
constexpr int kSlots = 99;

struct SlotsWorld {
  Engine engine;
  fs::path root = fs::temp_directory_path() / "meow-bench-slots";
  XMLManager* store = nullptr;
  InMainManager* manager = nullptr;
  GameObject* canvas = nullptr;

  SlotsWorld() {
    // Function-local static: the sink is removed once per process, although a world is built for
    // each benchmark run.
    static bool quiet = (Log::RemoveSink(0), true);
    (void)quiet;
    EngineSystems::Install(engine);
    RegisterUiKitComponents();
    RegisterMakerComponents();
    RegisterStageComponents();
    fs::remove_all(root);
    Paths::SetAssetsPath(fs::path(MEOW_BINARY_DIR) / "assets");
    Paths::SetPersistentDataPath(root);
    LayerManager::LoadPackagedTable();
    // Cleared before ReadIsNew, so preferences left by an earlier world do not carry over.
    Preferences::DeleteAll();
    store = GameObject::Create("XMLManager")->AddComponent<XMLManager>();
    store->ReadIsNew();
    store->GetAllPath();
    bool ok = store->LoadXml();
    // Steps run in ascending order and stop at the first failure, which aborts below instead of
    // timing half-read data.
    for (int step = 0; ok && step < DataStore::kReadSteps; ++step) ok = store->ReadAllXmlStep(step);
    if (!ok) std::abort();
    FillStage();
    for (int slot = 0; slot < kSlots; ++slot) store->SaveMainToSlotXML(slot);

    GameObject* stage = GameObject::Create("CharTrRoot");
    manager = GameObject::Create("InMainManager")->AddComponent<InMainManager>();
    // Must be set before the step below, in which the manager's start uses it.
    manager->charTrRoot = stage->GetTransform();
    canvas = GameObject::Create("Canvas");
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<Canvas>();
    engine.Step(1.0 / 60);  // the manager's start rebuilds the stage once
  }
  ~SlotsWorld() { fs::remove_all(root); }

  // Numbers the placed objects without gaps: the background takes 0, the characters 2 to 11 and
  // groups 2 to 6 take 12 to 61.
  void FillStage() {
    store->SetMakedWEAR();
    for (int p = 0; p < 7; ++p) store->CreateOnePartMain_Negative("012100");
    int trSeq = 2;
    for (int c = 0; c < 10; ++c) {
      // Saves the same character again for each placement and places it by the number that save
      // returned, or 0 if it returned none.
      const int number = store->SaveMakedWEAR(false, 0).value_or(0);
      store->CreateOneMAINGROUPTr(0, trSeq, number, CharTr("", "", Vec3(0.5f * c - 2, -0.75f, 0), 0.6f, trSeq, c % 2));
      ++trSeq;
    }
    store->CreateOneMAINGROUPTr(1, 0, 2, CharTr());
    for (int group = 2; group <= 6; ++group) {
      for (int o = 1; o <= 10; ++o) {
        store->CreateOneMAINGROUPTr(group, trSeq, o, CharTr("", "", Vec3(0.3f * o - 1.5f, 2.5f, 0), 0.8f, trSeq, false));
        // Takes the same trSeq as the placement above, so it must come before the increment; group
        // 5 runs from 42 to 51.
        if (group == 5) store->CreateOneBubbleMAIN(o, trSeq, "Hello, this is a speech bubble");
        ++trSeq;
      }
    }
  }
};

void BM_SaveStageToSlot(benchmark::State& state) {
  SlotsWorld world;
  int slot = 0;
  for (auto _ : state) {
    if (!world.store->SaveMainToSlotXML(slot)) state.SkipWithError("save failed");
    // Walks round the slots, 98 being followed by 0, so each save overwrites a slot that is
    // already full.
    slot = (slot + 1) % kSlots;
  }
}

void BM_LoadSlotAndRebuild(benchmark::State& state) {
  SlotsWorld world;
  int slot = 0;
  for (auto _ : state) {
    world.manager->RemoveStageObjects();
    if (!world.store->LoadSlotToMain(slot)) state.SkipWithError("load failed");
    world.manager->Init();
    state.PauseTiming();
    // Untimed, but needed in each iteration: without it the removed objects would pile up.
    world.engine.Step(1.0 / 60);  // the removed objects go at the end of the frame
    state.ResumeTiming();
    slot = (slot + 1) % kSlots;
  }
  // Read after the last step, so it leaves out objects that were removed but not yet gone.
  state.counters["placed"] = static_cast<double>(world.manager->charTrRoot->ChildCount());
}

void BM_SlotPageWithPictures(benchmark::State& state) {
  SlotsWorld world;
  CharButtonUI* toggles[3];
  // A reference to the pointer, so the assignment below fills the array itself.
  for (CharButtonUI*& toggle : toggles) {
    GameObject* made = Prefab::Instantiate("SlotToggle", world.canvas->GetTransform());
    if (!made) std::abort();
    toggle = made->GetComponent<CharButtonUI>();
  }
  int page = 0;
  for (auto _ : state) {
    for (int i = 0; i < 3; ++i) {
      // Page 0 shows slots 0 to 2 and page 32 shows 96 to 98, so the 33 pages below must change
      // together with kSlots.
      const int slot = i + 3 * page;
      toggles[i]->slotSeq = slot;
      toggles[i]->SetNameText(toggles[i]->GetSlotName());
      toggles[i]->LoadAllSlotToggleRen(slot);
      toggles[i]->SetBG(slot);
    }
    state.PauseTiming();
    world.engine.Step(1.0 / 60);
    state.ResumeTiming();
    page = (page + 1) % 33;
  }
  // Sums the children of all three toggles as the last page left them; it is not an average over
  // the pages.
  double images = 0;
  for (CharButtonUI* toggle : toggles) images += static_cast<double>(toggle->contents->GetTransform()->ChildCount());
  state.counters["images_per_page"] = images;
}

}  // namespace
}  // namespace meow

// Wall time sets the iteration count, so waiting that uses no CPU is counted too.
BENCHMARK(meow::BM_SaveStageToSlot)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(meow::BM_LoadSlotAndRebuild)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(meow::BM_SlotPageWithPictures)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
