/*
 * Builds a small game world in a temporary folder for the maker tests: a catalog made from a list
 * of parts, the other data files the store reads, and a running engine with the data store
 * started. Sprite names such as "HatFront_1" are the one key the tests use; they are turned into
 * item codes through the current layer table, which therefore has to be set before any file is
 * written. Later changes to the asset files reach the store through Restart.
 */
#include "MakerWorld.h"
#include "support/TextFile.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <sstream>

#include "data/LayerTable.h"
#include "data/OrderUtil.h"
#include "data/ParseItemSeq.h"
#include "engine/base/Paths.h"
#include "engine/base/Preferences.h"
#include "engine/core/EngineState.h"
#include "engine/layout/EngineSystems.h"
#include "game/CollectionSeed.h"
#include "maker/CharSimpleObjectPool.h"
#include "maker/MakerComponents.h"
#include "ui/TweenUtil.h"

namespace meow::test {
namespace fs = std::filesystem;

namespace {


// Cuts at the last underscore: "HatFront_1" gives "HatFront" and 1. The name must end in an
// underscore and a number, otherwise stoi throws.
std::pair<std::string, int> SplitSprite(const std::string& sprite) {
  const size_t cut = sprite.rfind('_');
  return {sprite.substr(0, cut), std::stoi(sprite.substr(cut + 1))};
}

}  // namespace

// Each entry holds sprite, x, y, the sprite it links to and its item type. Links form chains, as
// in HatRear_1 to BodyAcFront_1 to HatFront_1. A target may stand later in the list, since its
// code is worked out from its name alone.
std::vector<TestPart> MakerWorld::DefaultParts() {
  return {
      {"CatHead_100", 540, 960, "", ""},
      {"CatHead_101", 640, 860, "", ""},
      {"CatUpper_100", 540, 1200, "", ""},
      {"CatUpper_101", 540, 1210, "", ""},
      {"CatLower_100", 540, 1500, "", ""},
      {"CatTail_100", 800, 1400, "", ""},
      {"Foot_100", 540, 1700, "", ""},
      // Hair style 1: back, locks, bangs in a chain; style 2 without locks.
      {"HatRear_1", 540, 700, "BodyAcFront_1", ""},
      {"BodyAcFront_1", 540, 900, "HatFront_1", ""},
      {"HatFront_1", 540, 650, "", ""},
      {"HatRear_2", 540, 700, "HatFront_2", ""},
      {"HatFront_2", 540, 650, "", ""},
      {"HatRear_3", 540, 700, "", ""},
      // A top with a back piece, and one without.
      {"TopFront_1", 540, 1150, "TopRear_1", ""},
      {"TopRear_1", 540, 1150, "", ""},
      {"TopFront_2", 540, 1150, "", ""},
      {"FaceAcFront_1", 500, 900, "", ""},
      {"FaceAcFront_2", 580, 900, "", ""},
      {"FaceAcRear_1", 540, 800, "", ""},
      // One part of every item type, listed out of grid order.
      {"Glasses_1", 540, 880, "", "5"},
      {"Glasses_2", 540, 880, "", "2"},
      {"Glasses_3", 540, 880, "", "4"},
      {"Glasses_4", 540, 880, "", ""},
      {"Glasses_5", 540, 880, "", "1"},
      {"Glasses_6", 540, 880, "", "3"},
      {"Glasses_7", 540, 880, "", "0"},
      {"Mouth_1", 540, 1000, "", ""},
  };
}

// The order matters: the paths come first because everything else reads or writes below them, the
// layer table before WriteFiles, which takes its numbers from it, and the store last, once its
// files are there.
MakerWorld::MakerWorld(std::vector<TestPart> extraParts, std::vector<std::string> paidTabs,
                       std::string collectionReward) {
  root_ = tempDir_.Path();
  Paths::SetAssetsPath(root_ / "assets");
  Paths::SetPersistentDataPath(root_ / "data");
  Preferences::DeleteAll();

  auto table = LayerTable::Parse(ReadText(fs::path(MEOW_SOURCE_DIR) / "assets/data/LayerTable.xml"));
  // ASSERT macros cannot be used in a constructor, so the failure is recorded and an empty table
  // put in place to let construction finish.
  if (!table) ADD_FAILURE() << "layer table unreadable";
  LayerTable::SetCurrent(table ? std::move(*table) : LayerTable{});
  EngineSystems::Install(engine_);
  TweenUtil::isTweening = false;
  RegisterMakerComponents();

  std::vector<TestPart> parts = DefaultParts();
  parts.insert(parts.end(), extraParts.begin(), extraParts.end());
  WriteFiles(parts, paidTabs, collectionReward);
  StartStore();
}

// An unknown order name does not fail here; it goes into the code as -1.
std::string MakerWorld::Code(const std::string& sprite) {
  auto [orderName, number] = SplitSprite(sprite);
  const auto order = OrderUtil::StringToIntOrder(orderName);
  return ParseItemSeq::MakeItemSeq(order.value_or(-1), number);
}

// Writes the asset folder the store starts from. The catalog is split over two files joined by
// item_seq: one has the sprite number, kind and order, the other the position, link and item type.
void MakerWorld::WriteFiles(const std::vector<TestPart>& parts, const std::vector<std::string>& paidTabs,
                            const std::string& collectionReward) {
  const fs::path xml = root_ / "assets/xml";
  std::ostringstream items, positions;
  items << "<PartItemData>";
  positions << "<PartItemPosition>";
  for (const TestPart& part : parts) {
    auto [orderName, number] = SplitSprite(part.sprite);
    const auto order = OrderUtil::StringToEnum(orderName);
    const LayerTable& layers = LayerTable::Current();
    const int orderValue = layers.OrderValue(*order);
    const int kindValue = layers.KindValue(OrderUtil::OrderToKind(*order));
    items << "<row item_seq=\"" << Code(part.sprite) << "\" sprite_num=\"" << number << "\" part_kind=\"" << kindValue
          << "\" part_order=\"" << orderValue << "\"/>";
    // An empty link has to stay empty: Code would throw on a name without a number.
    positions << "<row item_seq=\"" << Code(part.sprite) << "\" x=\"" << part.x << "\" y=\"" << part.y << "\" link=\""
              << (part.link.empty() ? "" : Code(part.link)) << "\" item_type=\"" << part.itemType << "\"/>";
  }
  items << "</PartItemData>";
  positions << "</PartItemPosition>";
  WriteText(xml / "PartItemData.xml", items.str());
  WriteText(xml / "PartItemPosition.xml", positions.str());

  std::ostringstream tabs;
  tabs << "<OrderButtonData>";
  for (const std::string& tab : paidTabs) tabs << "<row seq_name=\"order_seq\" order_seq=\"" << tab << "\"/>";
  tabs << "</OrderButtonData>";
  WriteText(xml / "OrderButtonData.xml", tabs.str());

  // Files with nothing but a root element, so the store finds each of them. A test that needs
  // content overwrites one and calls Restart.
  for (const char* name : {"BGItemData", "Object1ItemData", "Object2ItemData", "AnimalItemData", "TextItemData",
                           "BubbleItemData", "ItemSeedData", "StoreItemData"}) {
    WriteText(xml / (std::string(name) + ".xml"), "<" + std::string(name) + "/>");
  }
  // With a reward given, one collection is written in which the same code is the item, its
  // requirement and the reward, so owning that single part meets the requirement.
  std::string collections = "<CollectionData><Collections>";
  if (!collectionReward.empty()) {
    const std::string code = Code(collectionReward);
    collections += "<Collection collection_seq=\"0\"><CollectionItem seq_name=\"item_seq\" item_seq=\"" + code +
                   "\"><RequireItem seq_name=\"item_seq\" item_seq=\"" + code +
                   "\"/></CollectionItem><RewardItem seq_name=\"item_seq\" item_seq=\"" + code + "\"/></Collection>";
  }
  WriteText(xml / "CollectionData.xml", collections + "</Collections></CollectionData>");
  const fs::path packaged = fs::path(MEOW_SOURCE_DIR) / "assets/xml";
  // The player files start as the packaged ones. copy_file creates no folders, so this comes after
  // the writes into the same folder.
  for (const char* name : {"PomletData", "User", "UserHave", "MissionData"}) {
    fs::copy_file(packaged / (std::string(name) + ".xml"), xml / (std::string(name) + ".xml"));
  }
  fs::copy(fs::path(MEOW_SOURCE_DIR) / "assets/prefabs", root_ / "assets/prefabs", fs::copy_options::recursive);
}

void MakerWorld::StartStore() {
  GameObject* holder = GameObject::Create("XMLManager");
  store_ = holder->AddComponent<XMLManager>();
  bool ready = false;
  store_->InitXml([&ready] { ready = true; });
  // Waits at most 20 frames for the callback and stops early on a read failure. Both end in a
  // recorded failure, after which the set-up still goes on.
  for (int i = 0; i < 20 && !ready && !store_->readFailed; ++i) Frame();
  if (!ready) ADD_FAILURE() << "data store did not start";
  // What the game's settings load does next.
  CollectionSeed::Init();
  // What the game's preference defaults do after the first start.
  Preferences::SetInt("IsNew", 1);
}

// Starts a new store on the same folders, keeping what the player data holds. The frame in between
// lets the old object go before its successor is created. Pointers to the earlier store must not
// be used afterwards.
void MakerWorld::Restart() {
  GameObject::Destroy(store_->GetGameObject());
  Frame();
  StartStore();
}

void MakerWorld::Frame(double seconds) { engine_.Step(seconds); }

// Builds the least a character needs: the settings component on one object and its part pool on a
// child, connected by hand because no layout does it here. Both live in the scene, so the caller
// does not delete them.
CharPartSetting* MakerWorld::CreateCharacter(Transform* parent) {
  GameObject* character = GameObject::Create("Character", parent);
  GameObject* poolObject = GameObject::Create("FriendRender", character->GetTransform());
  auto* pool = poolObject->AddComponent<CharSimpleObjectPool>();
  auto* setting = character->AddComponent<CharPartSetting>();
  setting->charSimpleObjectPool = pool;
  return setting;
}

// Reads the file itself, so it shows what was saved and not what the store holds in memory. The
// marker "<unreadable>" keeps a failed load apart from a record with no parts, which gives an
// empty list.
std::vector<std::string> MakerWorld::MakingRecordOnDisk() const {
  pugi::xml_document doc;
  std::vector<std::string> codes;
  if (!doc.load_file((root_ / "data/XML/PomletData.xml").c_str())) return {"<unreadable>"};
  const auto wear = doc.select_node("/*/MAIN/ITEM_GROUP[@group_seq=0]/WEAR[@wear_seq=-1]").node();
  for (pugi::xml_node part : wear.children("PART")) codes.emplace_back(part.attribute("item_seq").value());
  return codes;
}

// A missing part is recorded as a failure but null is still returned, so the caller goes on with
// it.
CharPartPtr MakerWorld::Part(const std::string& sprite) {
  CharPartPtr part = store_->UsePartByItemSeq(Code(sprite));
  if (!part) ADD_FAILURE() << "no catalog part " << sprite;
  return part;
}

// Counts the object itself and everything below it: a leaf gives 1, a parent of two leaves 3.
int CountObjects(const GameObject& object) {
  int count = 1;
  for (size_t i = 0; i < object.ChildCount(); ++i) count += CountObjects(*object.Child(i));
  return count;
}

}  // namespace meow::test
