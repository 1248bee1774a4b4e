// Feeds arbitrary bytes as one save or catalog file (chosen by the first
// byte) through the data store's start-up, its reading operations and saves.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include <unistd.h>

#include "data/DataStore.h"
#include "data/LayerTable.h"
#include "engine/base/Log.h"
#include "engine/base/Paths.h"
#include "engine/base/Preferences.h"

namespace {

namespace fs = std::filesystem;
using meow::DataStore;

// Builds a data folder from small built-in files, swaps the input in for one of them and drives a
// DataStore over the result. Folder, paths, log and layer table are set up once per process, while
// files and preferences are reset on every run so that inputs do not affect each other. The save
// flag decides whether the input lands in the persistent folder or replaces a packaged file. The
// store is started in a fixed order, then queried, then changed, and finally loaded again.
struct File {
  const char* name;
  bool save;
  const char* content;
};

// The entries refer to each other: part 012100 appears in the stage, the position table and the
// item table, and 004001 links to it. The calls at the end use the same ids, so change them
// together. The order matters too, since the first input byte is an index into this table and
// moving an entry changes what stored inputs mean.
const File kFiles[] = {
    {"User", true,
     "<U><DateTime><FirstDateTime time=\"\"/><PrevDateTime time=\"\"/><StartDateTime time=\"\"/>"
     "<DayCount day_count=\"0\"/></DateTime><Coins><HaveCoins coin_seq=\"0\" have=\"5\"/></Coins><HaveBundle/>"
     "<Collections><Collection_Info collection_seq=\"0\" is_on=\"False\" is_clear=\"False\" level=\"0\"/>"
     "</Collections></U>"},
    {"UserHave", true, "<H><WATER_MARK rm_water_mark=\"False\"/><AD rm_ad=\"False\"/></H>"},
    {"PomletData", true,
     "<P><ALL_SLOT/><MAIN><ITEM_GROUP group_seq=\"0\"><TR_CHAR/><WEAR wear_seq=\"-1\" wear_name=\"\">"
     "<PART item_seq=\"012100\"/></WEAR></ITEM_GROUP><ITEM_GROUP group_seq=\"1\"><TR_CHAR/></ITEM_GROUP>"
     "<ITEM_GROUP group_seq=\"2\"><TR_CHAR/></ITEM_GROUP><ITEM_GROUP group_seq=\"3\"><TR_CHAR/></ITEM_GROUP>"
     "<ITEM_GROUP group_seq=\"4\"><TR_CHAR/></ITEM_GROUP><ITEM_GROUP group_seq=\"5\"><TR_CHAR/></ITEM_GROUP>"
     "<ITEM_GROUP group_seq=\"6\"><TR_CHAR/></ITEM_GROUP></MAIN></P>"},
    {"PartItemPosition", false,
     "<P><row item_seq=\"012100\" x=\"1\" y=\"2\" link=\"\" item_type=\"\"/>"
     "<row item_seq=\"004001\" x=\"1\" y=\"2\" link=\"012100\" item_type=\"5\"/></P>"},
    {"PartItemData", false,
     "<P><row item_seq=\"012100\" sprite_num=\"100\" part_kind=\"12\" part_order=\"12\"/>"
     "<row item_seq=\"004001\" sprite_num=\"1\" part_kind=\"4\" part_order=\"4\"/></P>"},
    {"BGItemData", false, "<B><row item_seq=\"1\" bg_seq=\"1\" item_type=\"0\"/></B>"},
    {"Object1ItemData", false, "<O><row item_seq=\"1\" object1_seq=\"Obj1_1\" item_type=\"0\"/></O>"},
    {"Object2ItemData", false, "<O><row item_seq=\"1\" object2_seq=\"Obj2_1\" item_type=\"2\"/></O>"},
    {"AnimalItemData", false, "<A/>"},
    {"TextItemData", false, "<T/>"},
    {"BubbleItemData", false, "<B><row item_seq=\"0\" bubble_seq=\"Bubble_0\" item_type=\"0\"/></B>"},
    {"ItemSeedData", false, "<S><FORTUNE_WHEEL_SEED><I seq_name=\"bg_seq\" item_seq=\"1\"/></FORTUNE_WHEEL_SEED></S>"},
    {"StoreItemData", false,
     "<S><BUNDLE bundle_seq=\"0\" coin=\"1\" cash=\"2\" product_id=\"p\"><HAVE_ITEM seq_name=\"hair_seq\" "
     "hair_seq=\"001\"/><AD rm_ad=\"True\"/></BUNDLE></S>"},
    {"OrderButtonData", false, "<O><row seq_name=\"order_seq\" order_seq=\"004\"/></O>"},
    {"MissionData", false, "<M/>"},
    {"CollectionData", false,
     "<C><Collections><Collection collection_seq=\"0\"><CollectionItem seq_name=\"bg_seq\" bg_seq=\"1\">"
     "<RequireItem seq_name=\"bg_seq\" bg_seq=\"1\"/></CollectionItem><RewardItem seq_name=\"bg_seq\" "
     "bg_seq=\"1\"/></Collection></Collections></C>"},
};
// With 16 entries, a first byte of 18 picks index 2, PomletData.
constexpr size_t kFileCount = sizeof kFiles / sizeof kFiles[0];

// Empty until SetUpOnce has run, which is how the entry point knows whether to call it.
fs::path root;

// Replaces the whole file and keeps the bytes unchanged. The folder must already exist, because a
// stream does not create it.
void Write(const fs::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void SetUpOnce() {
  // Prefers the memory-backed folder, as the files are rewritten on every run; the process id
  // keeps parallel fuzzers apart.
  const fs::path base = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
  root = base / ("meow-data-fuzz-" + std::to_string(getpid()));
  // Made once only, since the runs remove nothing but the persistent folder.
  fs::create_directories(root / "assets/xml");
  meow::Paths::SetAssetsPath(root / "assets");
  meow::Paths::SetPersistentDataPath(root / "persistent");
  meow::Log::RemoveSink(0);  // the stderr sink would slow every run
  meow::LayerTable table;
  // Value = enum value, except CatHead and OuterMiddle swapped (the head is 012).
  for (int i = 0; i < 33; ++i) {
    // Key 21 gets 12, key 12 gets 21 and 5 stays 5, so the 33 values remain distinct.
    const int value = i == 21 ? 12 : i == 12 ? 21 : i;
    table.Order[static_cast<meow::OrderType>(i)] = value;
    table.Kind[static_cast<meow::KindType>(i)] = value;
  }
  meow::LayerTable::SetCurrent(table);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (root.empty()) SetUpOnce();
  if (size == 0) return 0;
  const size_t chosen = data[0] % kFileCount;
  const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);

  std::error_code error;
  // Drops what the previous run saved. The error_code form reports a failure without throwing out
  // of the fuzz target.
  fs::remove_all(root / "persistent", error);
  // Rewrites every packaged file, because the previous run may have left its input in one of them.
  for (const File& file : kFiles) Write(root / "assets/xml" / (std::string(file.name) + ".xml"), file.content);
  meow::Preferences::DeleteAll();
  if (kFiles[chosen].save) {
    // A save file as found in the data folder on a later start.
    meow::Preferences::SetInt("IsNew", 1);
    // Needed each time, as the persistent folder was removed above.
    fs::create_directories(root / "persistent/XML");
    Write(root / "persistent/XML" / (std::string(kFiles[chosen].name) + ".xml"), bytes);
  } else {
    // Must follow the loop above, which would otherwise overwrite the input with the built-in
    // content.
    Write(root / "assets/xml" / (std::string(kFiles[chosen].name) + ".xml"), bytes);
  }

  DataStore store;
  store.ReadIsNew();
  store.GetAllPath();
  // The result is not checked, so the reading steps also run after a failed load.
  store.LoadXml();
  for (int step = 0; step < DataStore::kReadSteps; ++step) {
    // A failed step ends the reading only; the operations below still run on whatever was read.
    if (!store.ReadAllXmlStep(step)) break;
  }

  // These ids exist in the built-in files, but the input may have replaced the file that holds
  // them, so lookups can hit or miss.
  store.CheckIsHave("item_seq", "012100");
  store.CheckIsHave("item_seq", "004001");
  store.CheckIsHave("bg_seq", "1");
  store.CheckIsHave("object2_seq", "Obj2_1");
  store.SelectBundleByItemSeq("item_seq", "004001");
  store.LoadAllBundleItem(0);
  store.LoadAllWheelItemSeed();
  store.LoadAllCollections();
  store.LoadUserCoins(0);
  store.LoadStoreBundleList();
  store.LoadUserHave_RmAD();
  store.LoadAllMAIN_WEAR();
  // The built-in stage stores its one WEAR under -1.
  store.SetModifyWEAR(-1);
  // Covers the seven ITEM_GROUP entries of the built-in stage.
  for (int group = 0; group <= 6; ++group) store.LoadAllMAINGROUPTr(group);
  store.LoadOneMAIN_BUBBLE(0);
  // Runs before any slot is saved in this run, so with the built-in stage the slot list is still
  // empty.
  store.LoadOneSLOTCharWearXML(0, 0);

  store.SaveUserCoinsAdd(0, 3);
  store.AddUserHaveItem("bg_seq", "1");
  store.RemovePartByPartKind(meow::KindType::CatHead);
  store.CreateOnePartMain_Negative("012100");
  store.SaveMakedWEAR(false, 0);
  // Object 1 of group 5 and its bubble text share the numbers 0 and 1, so the text belongs to this
  // placement.
  store.CreateOneMAINGROUPTr(5, 1, 0, meow::CharTr());
  store.CreateOneBubbleMAIN(0, 1, "text");
  store.SaveMainToSlotXML(0);
  // Removed after the slot was saved, so the stage differs from the slot when the next call loads
  // it.
  store.RemoveOneMAINGROUPTrByTrSeq(5, 1);
  store.LoadSlotToMain(0);
  // Loads once more on the same store, over the state that the changes above left behind.
  store.LoadXml();
  return 0;
}
