// Start-up of the data store (copy rule, document loads, catalog indexes; the
// work InitXml does up to its callback) with the shipped catalog and with a
// catalog ten times larger, next to pugixml's own parse of the same bytes.
#include <benchmark/benchmark.h>

#include <pugixml.hpp>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "data/DataStore.h"
#include "data/LayerManager.h"
#include "data/ParseItemSeq.h"
#include "data/XMLManager.h"
#include "engine/base/Log.h"
#include "engine/base/Paths.h"
#include "engine/base/Preferences.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace {

namespace fs = std::filesystem;
using meow::DataStore;

const char* const kLoaded[] = {"PomletData",      "User",           "UserHave",       "PartItemPosition",
                               "PartItemData",    "ItemSeedData",   "StoreItemData",  "OrderButtonData",
                               "CollectionData",  "BGItemData",     "Object1ItemData", "Object2ItemData",
                               "AnimalItemData",  "TextItemData",   "BubbleItemData"};

std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

std::string Text(const pugi::xml_document& doc) {
  std::ostringstream out;
  doc.save(out, "\t");
  return out.str();
}

// Ten copies of every part (fresh sprite numbers within each draw order,
// links kept inside each copy) and of every placed item.
void ScaleCatalog(const fs::path& xml, int factor) {
  pugi::xml_document parts, positions;
  parts.load_string(Read(xml / "PartItemData.xml").c_str());
  positions.load_string(Read(xml / "PartItemPosition.xml").c_str());
  std::map<int, std::set<int>> used;
  for (pugi::xml_node row : parts.document_element().children("row")) {
    used[row.attribute("part_order").as_int()].insert(row.attribute("sprite_num").as_int());
  }
  std::map<std::string, pugi::xml_node> positionOf;
  for (pugi::xml_node row : positions.document_element().children("row")) positionOf[row.attribute("item_seq").value()] = row;
  std::vector<pugi::xml_node> originals;
  for (pugi::xml_node row : parts.document_element().children("row")) originals.push_back(row);
  for (int copy = 1; copy < factor; ++copy) {
    std::map<std::string, std::string> renamed;
    for (pugi::xml_node row : originals) {
      const int order = row.attribute("part_order").as_int();
      int number = 0;
      while (used[order].count(number)) ++number;
      used[order].insert(number);
      renamed[row.attribute("item_seq").value()] = meow::ParseItemSeq::MakeItemSeq(order, number);
    }
    for (pugi::xml_node row : originals) {
      const std::string code = renamed[row.attribute("item_seq").value()];
      pugi::xml_node part = parts.document_element().append_copy(row);
      part.attribute("item_seq").set_value(code.c_str());
      part.attribute("sprite_num").set_value(std::atoi(code.c_str() + 3));
      pugi::xml_node pos = positions.document_element().append_copy(positionOf[row.attribute("item_seq").value()]);
      pos.attribute("item_seq").set_value(code.c_str());
      const std::string link = pos.attribute("link").value();
      if (!link.empty()) pos.attribute("link").set_value(renamed[link].c_str());
    }
  }
  std::ofstream(xml / "PartItemData.xml") << Text(parts);
  std::ofstream(xml / "PartItemPosition.xml") << Text(positions);

  const std::pair<const char*, const char*> items[] = {{"BGItemData", "bg_seq"},         {"Object1ItemData", "object1_seq"},
                                                       {"Object2ItemData", "object2_seq"}, {"AnimalItemData", "animal_seq"},
                                                       {"TextItemData", "text_seq"},       {"BubbleItemData", "bubble_seq"}};
  for (const auto& [file, key] : items) {
    pugi::xml_document doc;
    doc.load_string(Read(xml / (std::string(file) + ".xml")).c_str());
    std::vector<pugi::xml_node> rows;
    for (pugi::xml_node row : doc.document_element().children("row")) rows.push_back(row);
    for (int copy = 1; copy < factor; ++copy) {
      for (pugi::xml_node row : rows) {
        pugi::xml_node added = doc.document_element().append_copy(row);
        added.attribute("item_seq").set_value(added.attribute("item_seq").as_int() + 1000 * copy);
        added.attribute(key).set_value((std::string(row.attribute(key).value()) + "_" + std::to_string(copy)).c_str());
      }
    }
    std::ofstream(xml / (std::string(file) + ".xml")) << Text(doc);
  }
}

// A packaged folder made from the built assets, scaled, and a data folder.
struct Setup {
  fs::path root;
  std::vector<std::string> documents;  // bytes of every loaded document
  size_t parts = 0;
  explicit Setup(int factor) {
    static bool quiet = (meow::Log::RemoveSink(0), true);
    (void)quiet;
    root = fs::temp_directory_path() / ("meow-bench-startup-" + std::to_string(factor));
    fs::remove_all(root);
    fs::create_directories(root / "assets/data");
    fs::copy(fs::path(MEOW_BINARY_DIR) / "assets/xml", root / "assets/xml", fs::copy_options::recursive);
    fs::copy_file(fs::path(MEOW_SOURCE_DIR) / "assets/data/LayerTable.xml", root / "assets/data/LayerTable.xml");
    if (factor > 1) ScaleCatalog(root / "assets/xml", factor);
    for (const char* name : kLoaded) documents.push_back(Read(root / "assets/xml" / (std::string(name) + ".xml")));
    Use();
    meow::Preferences::DeleteAll();
    DataStore first;  // the first start; later ones keep the saves
    if (!Start(first)) std::abort();
    parts = first.allPartItemDic.size();
    meow::Preferences::SetInt("IsNew", 1);
  }
  ~Setup() { fs::remove_all(root); }

  // Points the game's folders at this setup.
  void Use() const {
    meow::Paths::SetAssetsPath(root / "assets");
    meow::Paths::SetPersistentDataPath(root / "persistent");
    meow::LayerManager::LoadPackagedTable();
  }
  static bool Start(DataStore& store) {
    store.ReadIsNew();
    store.GetAllPath();
    if (!store.LoadXml()) return false;
    for (int step = 0; step < DataStore::kReadSteps; ++step) {
      if (!store.ReadAllXmlStep(step)) return false;
    }
    return true;
  }
  // Seconds for pugixml to parse every loaded document once.
  double PugiParseSeconds() const {
    const auto start = std::chrono::steady_clock::now();
    for (const std::string& bytes : documents) {
      pugi::xml_document doc;
      doc.load_buffer(bytes.data(), bytes.size());
      benchmark::DoNotOptimize(doc.first_child());
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
};

// Time of the work measured and of pugixml's parse of the same documents,
// taken in turn so that both see the same machine.
struct Tally {
  double work = 0;
  double pugi = 0;
  void Report(benchmark::State& state, const Setup& setup, const char* prefix = "") const {
    const auto n = static_cast<double>(state.iterations());
    const std::string p(prefix);
    state.counters[p + "parts"] = static_cast<double>(setup.parts);
    state.counters[p + "pugixml_parse_us"] = pugi / n * 1e6;
    state.counters[p + "ratio_to_pugixml"] = work / pugi;
  }
};

// Seconds of one normal start from InitXml to its callback (six frames; the
// catalogs are checked against the package, the saves are kept), or a
// negative number when the callback never came. Tearing the store down
// afterwards is not counted.
double TimedStart(meow::Engine& engine) {
  const auto start = std::chrono::steady_clock::now();
  auto* manager = meow::GameObject::Create("XMLManager")->AddComponent<meow::XMLManager>();
  bool done = false;
  manager->InitXml([&done] { done = true; });
  for (int frame = 0; frame < 10 && !done; ++frame) engine.Step(1.0 / 60);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  meow::GameObject::Destroy(manager->GetGameObject());
  engine.Step(1.0 / 60);
  return done ? seconds : -1;
}

void CopyPaths(const DataStore& from, DataStore& to) {
  to.userDataPath = from.userDataPath;
  to.userHaveDataPath = from.userHaveDataPath;
  to.gameDataPath = from.gameDataPath;
  to.positionPath = from.positionPath;
  to.partItemPath = from.partItemPath;
  to.bgItemPath = from.bgItemPath;
  to.object1ItemPath = from.object1ItemPath;
  to.object2ItemPath = from.object2ItemPath;
  to.animalItemPath = from.animalItemPath;
  to.textItemPath = from.textItemPath;
  to.bubbleItemPath = from.bubbleItemPath;
  to.itemSeedPath = from.itemSeedPath;
  to.storeItemPath = from.storeItemPath;
  to.orderButtonPath = from.orderButtonPath;
  to.missionPath = from.missionPath;
  to.collectionPath = from.collectionPath;
}

// A normal start from InitXml to its callback.
void BM_StartUp(benchmark::State& state) {
  Setup setup(static_cast<int>(state.range(0)));
  meow::Engine engine;
  Tally tally;
  for (auto _ : state) {
    const double seconds = TimedStart(engine);
    if (seconds < 0) state.SkipWithError("start-up failed");
    state.SetIterationTime(seconds);
    tally.work += seconds;
    tally.pugi += setup.PugiParseSeconds();
  }
  tally.Report(state, setup);
}

// The same without the file checks: document loads and the read phase.
void BM_LoadAndIndex(benchmark::State& state) {
  Setup setup(static_cast<int>(state.range(0)));
  DataStore paths;
  paths.ReadIsNew();
  paths.GetAllPath();
  Tally tally;
  for (auto _ : state) {
    auto store = std::make_unique<DataStore>();
    CopyPaths(paths, *store);
    const auto start = std::chrono::steady_clock::now();
    bool ok = store->LoadXml();
    for (int step = 0; ok && step < DataStore::kReadSteps; ++step) ok = store->ReadAllXmlStep(step);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!ok) state.SkipWithError("loading failed");
    benchmark::DoNotOptimize(store->allPartItemDic.size());
    state.SetIterationTime(seconds);
    tally.work += seconds;
    tally.pugi += setup.PugiParseSeconds();
  }
  tally.Report(state, setup);
}

// Both catalogs in one run, starts taken in turn: how a start grows with a
// catalog ten times larger (about 10x when linear; the fixed file work of a
// start makes it less), next to how the parts and pugixml's parse grow.
void BM_StartUpGrowth(benchmark::State& state) {
  const Setup small(1);
  const Setup large(10);
  meow::Engine engine;
  Tally smallTally, largeTally;
  for (auto _ : state) {
    small.Use();
    const double a = TimedStart(engine);
    smallTally.pugi += small.PugiParseSeconds();
    large.Use();
    const double b = TimedStart(engine);
    largeTally.pugi += large.PugiParseSeconds();
    if (a < 0 || b < 0) state.SkipWithError("start-up failed");
    state.SetIterationTime(a + b);
    smallTally.work += a;
    largeTally.work += b;
  }
  const auto n = static_cast<double>(state.iterations());
  smallTally.Report(state, small, "1x_");
  largeTally.Report(state, large, "10x_");
  state.counters["1x_start_us"] = smallTally.work / n * 1e6;
  state.counters["10x_start_us"] = largeTally.work / n * 1e6;
  state.counters["start_growth"] = largeTally.work / smallTally.work;
  state.counters["parts_growth"] = static_cast<double>(large.parts) / static_cast<double>(small.parts);
  state.counters["pugixml_growth"] = largeTally.pugi / smallTally.pugi;
}

}  // namespace

BENCHMARK(BM_StartUp)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_LoadAndIndex)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_StartUpGrowth)->Unit(benchmark::kMillisecond)->UseManualTime();

BENCHMARK_MAIN();
