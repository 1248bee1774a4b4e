// One transform-attribute save (what every move, scale or flip on the stage
// costs) with an empty stage and with 99 full slots, next to pugixml's own
// save of the same document.
#include <benchmark/benchmark.h>

#include <pugixml.hpp>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include "data/DataStore.h"
#include "data/LayerManager.h"
#include "engine/base/Log.h"
#include "engine/base/Paths.h"
#include "engine/base/Preferences.h"

namespace {

namespace fs = std::filesystem;
using meow::CharTr;
using meow::DataStore;
using meow::Vec3;

// A fresh temporary package and data folder with a loaded store on top. The paths and preferences
// it sets are global, so the newest Setup is the one in force. The folder name carries the slot
// count, which keeps the 0 and 99 runs apart.
struct Setup {
  fs::path root;
  DataStore store;

  explicit Setup(int slots) {
    // A static, so the sink is removed once per process however many Setups are built.
    static bool quiet = (meow::Log::RemoveSink(0), true);
    (void)quiet;
    root = fs::temp_directory_path() / ("meow-bench-save-" + std::to_string(slots));
    fs::remove_all(root);
    fs::create_directories(root / "assets/data");
    fs::copy(fs::path(MEOW_BINARY_DIR) / "assets/xml", root / "assets/xml", fs::copy_options::recursive);
    fs::copy_file(fs::path(MEOW_SOURCE_DIR) / "assets/data/LayerTable.xml", root / "assets/data/LayerTable.xml");
    meow::Paths::SetAssetsPath(root / "assets");
    meow::Paths::SetPersistentDataPath(root / "persistent");
    meow::LayerManager::LoadPackagedTable();
    meow::Preferences::DeleteAll();
    // Paths first, then the documents, then the read steps; the first failure ends the program
    // instead of timing a half-loaded store.
    store.ReadIsNew();
    store.GetAllPath();
    bool ok = store.LoadXml();
    for (int step = 0; ok && step < DataStore::kReadSteps; ++step) ok = store.ReadAllXmlStep(step);
    if (!ok) std::abort();
    // The object whose attribute is saved.
    store.CreateOneMAINGROUPTr(2, 1, 1, CharTr("", "", Vec3(0.5f, 0.5f, 0), 1, 1, false));
    // With no slots the stage holds just the object above; otherwise 61 objects are saved into
    // each slot.
    if (slots > 0) FillStage();
    for (int slot = 0; slot < slots; ++slot) store.SaveMainToSlotXML(slot);
  }
  ~Setup() { fs::remove_all(root); }

  // Ten made characters of twelve parts, each placed; ten objects of every
  // other kind; ten bubble texts.
  void FillStage() {
    store.SetMakedWEAR();
    for (int p = 0; p < 7; ++p) store.CreateOnePartMain_Negative("012100");
    // Sequence 1 is taken by the object whose attribute is saved; characters get 2 to 11, the
    // other kinds 12 to 61.
    int trSeq = 2;
    for (int c = 0; c < 10; ++c) {
      const int number = store.SaveMakedWEAR(false, 0).value_or(0);
      store.CreateOneMAINGROUPTr(0, trSeq, number, CharTr("", "", Vec3(1.25f * c, -0.75f, 0), 1.1f, trSeq, c % 2));
      ++trSeq;
    }
    for (int group = 2; group <= 6; ++group) {
      for (int o = 0; o < 10; ++o) {
        store.CreateOneMAINGROUPTr(group, trSeq, o, CharTr("", "", Vec3(0.1f * o, 2.5f, 0), 0.8f, trSeq, false));
        // The text is tied to its bubble by the same trSeq, so this comes before the increment.
        if (group == 5) store.CreateOneBubbleMAIN(o, trSeq, "Hello, this is a speech bubble");
        ++trSeq;
      }
    }
  }

  // Best of ten runs, to leave out disk and scheduler noise; it writes a file of its own beside
  // the store's.
  double PugiSaveSeconds() {
    double best = 1e9;
    const fs::path path = root / "pugixml.xml";
    for (int run = 0; run < 10; ++run) {
      const auto start = std::chrono::steady_clock::now();
      store.data.save_file(path.c_str(), "\t");
      best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    return best;
  }
};

void BM_TransformAttributeSave(benchmark::State& state) {
  Setup setup(static_cast<int>(state.range(0)));
  float x = 0;
  for (auto _ : state) {
    // The value moves on with each pass (0.25, 0.5, 0.75), so no save repeats the one before.
    if (!setup.store.SetOneMAINGROUPTrByTrSeq(2, 1, "position_x", x += 0.25f)) state.SkipWithError("save failed");
  }
  std::ostringstream bytes;
  setup.store.data.save(bytes, "\t");
  const double pugi = setup.PugiSaveSeconds();
  state.counters["file_kb"] = static_cast<double>(bytes.str().size()) / 1024.0;
  state.counters["pugixml_save_us"] = pugi * 1e6;
  // The rate divides by the elapsed time and the inversion flips it, giving mean save time over
  // pugixml's. For example, 100 saves in 1 s against 5 ms is 0.5, inverted to 2: twice as slow.
  state.counters["ratio_to_pugixml"] = benchmark::Counter(
      pugi * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

}  // namespace

// Real time, so that waiting for the disk counts, as it does in the pugixml figure.
BENCHMARK(BM_TransformAttributeSave)->Arg(0)->Arg(99)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
