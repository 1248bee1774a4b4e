// The whole dressing flow on the packaged catalog and art, from a fresh data
// folder: after every pick the making record in the scene data file lists
// exactly the worn codes in order; the dressed cat is captured to
// <build>/maker-captures/ for a look.
#include <gtest/gtest.h>

#include "support/TempDir.h"
#include "support/TextFile.h"

#include <pugixml.hpp>

#include <filesystem>

#include "audio/AudioComponents.h"
#include "data/AtlasInfo.h"
#include "data/LayerManager.h"
#include "data/XMLManager.h"
#include "engine/base/Localization.h"
#include "engine/base/Paths.h"
#include "engine/base/Preferences.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/SceneManager.h"
#include "engine/layout/EngineSystems.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/platform/HeadlessSurface.h"
#include "engine/platform/PngCodec.h"
#include "engine/platform/Resources.h"
#include "engine/platform/SceneRenderer.h"
#include "engine/ui/Button.h"
#include "game/GameComponents.h"
#include "maker/InMakingManager.h"
#include "maker/MakerComponents.h"
#include "ui/AlertView.h"
#include "ui/TweenUtil.h"
#include "ui/UiKitComponents.h"

namespace meow::test {
namespace {

namespace fs = std::filesystem;
using Codes = std::vector<std::string>;

// Each test starts on the open making screen with a started store and an empty data folder. Record
// and Wears read PomletData.xml back from disk, not the store's memory, so the tests compare what
// was really written. Expected lists are ordered, so a part in the wrong place fails as surely as
// a missing one.
class DressFlowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const fs::path assets = fs::path(MEOW_BINARY_DIR) / "assets";
    // Skipping here leaves the test body unrun, but TearDown still runs, so it must cope with a
    // SetUp that stopped at this point.
    if (!fs::exists(assets / "xml/PartItemData.xml") || !fs::exists(assets / "Resources/SpriteAtlas")) {
      GTEST_SKIP() << "the packaged assets are not built";
    }
    root = tempDir.Path();
    Paths::SetAssetsPath(assets);
    Paths::SetPersistentDataPath(root);
    // Preferences, the resource and layout caches and the tween flag are static and would
    // otherwise carry over from an earlier test in the same process.
    Preferences::DeleteAll();
    Resources::Clear();
    LayoutLoader::ClearCache();
    TweenUtil::isTweening = false;
    EngineSystems::Install(engine);
    RegisterUiKitComponents();
    RegisterAudioComponents();
    RegisterGameComponents();
    RegisterMakerComponents();
    ASSERT_TRUE(LayerManager::LoadPackagedTable());
    Localization::LoadSheet(ReadText(assets / "localization/Localization.csv"));
    Localization::SetLanguage("English");
    // Saving leaves the making screen for MainScene. A builder that adds nothing is enough,
    // because the test looks at no more than the active scene's name.
    SceneManager::RegisterScene("MainScene", [](Scene&) { return true; });

    store = GameObject::Create("XMLManager")->AddComponent<XMLManager>();
    bool ready = false;
    store->InitXml([&ready] { ready = true; });
    // InitXml reports through its callback, so frames are stepped until it has fired. Twenty
    // frames at 1/60 s allow about a third of a second before the assert gives up.
    for (int i = 0; i < 20 && !ready; ++i) Frame();
    ASSERT_TRUE(ready);
    AtlasInfo::atlases = {Resources::LoadAtlas("SpriteAtlas/AllUIAtlas0"),
                          Resources::LoadAtlas("SpriteAtlas/AllUIAtlas1")};
    OpenScreen();
  }
  void TearDown() override {
    AtlasInfo::atlases = {};
  }

  void Frame() { engine.Step(1.0 / 60); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  void OpenScreen() {
    ASSERT_TRUE(SceneManager::LoadSceneImmediate("MakingScene"));
    ASSERT_NE(InMakingManager::Instance, nullptr);
    Frames(30);
  }
  // Calls the button's Press directly, without a pointer event, so the checks before it make sure
  // that the object exists and is active. A failed ASSERT returns from this helper alone and the
  // calling test goes on; the streamed path tells which press went wrong.
  void Press(const std::string& path) {
    GameObject* object = SceneManager::FindByPath(path);
    ASSERT_NE(object, nullptr) << path;
    ASSERT_TRUE(object->ActiveInHierarchy()) << path;
    object->GetComponent<Button>()->Press();
    Frames(2);
  }
  void OpenTab(const std::string& order) { Press("Canvas/BottomPanel/Tabs/Viewport/Content/" + order); }
  // Picks a part on the open tab and returns its code with its link chain.
  Codes Pick(const std::string& code) {
    // The returned codes come from walking linkPart in the catalog, not from the record, so they
    // can serve as the expected value for it. A part without links gives a list of one.
    Press("Canvas/BottomPanel/CharactorView/Grid/Viewport/Content/" + code);
    Codes worn;
    for (CharPartPtr part = store->UsePartByItemSeq(code); part; part = part->linkPart) {
      worn.push_back(part->charPartItem.seq);
    }
    return worn;
  }
  // Half a second passes first, giving the alert raised by the previous press time to open.
  void AnswerYes() {
    Frames(30);
    Press("Canvas/AlertView/Window/OkNo/Yes");
  }
  // Wear -1 is the outfit being made, while saved cats count up from 0. If the record is missing,
  // at() throws and the test fails instead of comparing with an empty list.
  Codes Record() const { return Wears().at(-1).second; }
  // Maps each wear_seq of item group 0 to its name and its part codes in file order. The load
  // result is not looked at: a missing file simply gives an empty map.
  std::map<int, std::pair<std::string, Codes>> Wears() const {
    pugi::xml_document doc;
    doc.load_file((root / "XML/PomletData.xml").c_str());
    std::map<int, std::pair<std::string, Codes>> wears;
    for (auto node : doc.select_nodes("/*/MAIN/ITEM_GROUP[@group_seq=0]/WEAR")) {
      Codes codes;
      for (pugi::xml_node part : node.node().children("PART")) codes.emplace_back(part.attribute("item_seq").value());
      wears[node.node().attribute("wear_seq").as_int()] = {node.node().attribute("wear_name").value(), codes};
    }
    return wears;
  }
  // The order head, upper, lower, tail, foot matters, since the result is compared with the record
  // as a sequence.
  static Codes Defaults() {
    const LayerTable& t = LayerTable::Current();
    return {t.headInitSeq, t.upperInitSeq, t.lowerInitSeq, t.tailInitSeq, t.footInitSeq};
  }
  // Writes the picture for a person to look at, and checks just one thing itself: the colour at
  // the head must differ from the colour near the left edge, which an undrawn cat would not
  // manage.
  void Capture(const std::string& name) {
    HeadlessSurface surface(1080, 1920);
    SceneRenderer renderer(surface.Renderer());
    Input::SetScreenSize({1080, 1920});
    const PixelBuffer frame = renderer.CaptureFrame(1080, 1920, 3);
    const fs::path folder = fs::path(MEOW_BINARY_DIR) / "maker-captures";
    fs::create_directories(folder);
    ASSERT_TRUE(PngCodec::WriteFile(folder / name, frame));
    // The cat's head (cream, outlined) sits where the character is drawn.
    const uint8_t* background = frame.At(40, 700);
    const uint8_t* head = frame.At(540, 560);
    EXPECT_NE(std::vector<uint8_t>(background, background + 3), std::vector<uint8_t>(head, head + 3));
  }

  TempDir tempDir{"meow-dress"};  // outlives the engine
  Engine engine;
  fs::path root;
  XMLManager* store = nullptr;
};

TEST_F(DressFlowTest, EveryPickRewritesTheMakingRecordAndSavingMakesKittyZeroThenOne) {
  Codes expected = Defaults();
  ASSERT_EQ(Record(), expected);
  // Keeps `expected` in step with the screen: codes in replacedKinds are taken out, then the
  // picked part and its links go to the end. The record thus has to follow the order of picking,
  // with a replacement moving to the back and not into the old slot.
  auto wear = [&](const std::string& tab, const std::string& code, const Codes& replacedKinds = {}) {
    OpenTab(tab);
    for (const std::string& gone : replacedKinds) std::erase(expected, gone);
    const Codes worn = Pick(code);
    expected.insert(expected.end(), worn.begin(), worn.end());
    EXPECT_EQ(Record(), expected) << "after picking " << code;
    return worn;
  };

  const Codes hair = wear("HatFront", "021001");
  EXPECT_GE(hair.size(), 3u) << "the hair style links its three layers";
  wear("EyeLeft", "013002");
  wear("EyeRight", "014002");
  const Codes top = wear("TopFront", "011003");
  EXPECT_GE(top.size(), 2u);
  // The face-accessory tabs are sold in the store; a bundle grants them.
  store->AddUserHaveItem("order_seq", "023");
  store->AddUserHaveItem("order_seq", "007");
  // The grants went straight to the store, so the screen is refreshed before the newly owned tabs
  // are used.
  InMakingManager::Instance->MakingSceneRefresh();
  wear("FaceAcFront", "023001");
  // No replaced codes are passed here or for 007003: face accessories add up, and 023001 is
  // expected to stay on.
  wear("FaceAcFront", "023002");
  wear("FaceAcRear", "007003");
  wear("Mouth", "017002");
  Capture("maker_flow_dressed.png");

  // Another top without a back piece takes the old back piece off too.
  wear("TopFront", "011002", top);
  // The face-accessory clear button takes all of them off.
  OpenTab("FaceAcFront");
  Press("Canvas/BottomPanel/CharactorView/Grid/Viewport/Content/ClearButton");
  std::erase_if(expected, [](const std::string& c) { return c.starts_with("023") || c.starts_with("007"); });
  EXPECT_EQ(Record(), expected);

  Press("Canvas/SafeArea/ResetButton");
  AnswerYes();
  EXPECT_EQ(Record(), Defaults());
  Capture("maker_flow_reset.png");

  expected = Defaults();
  wear("HatFront", "021002");
  wear("Mouth", "017004");
  Press("Canvas/SafeArea/SaveButton");
  AnswerYes();
  Frames(2);
  EXPECT_EQ(SceneManager::ActiveSceneName(), "MainScene");
  EXPECT_EQ(Wears().at(0), (std::pair<std::string, Codes>{"kitty", expected}));

  OpenScreen();
  Press("Canvas/SafeArea/SaveButton");
  AnswerYes();
  const auto wears = Wears();
  // The three wears are the making record at -1 and the two saved cats at 0 and 1. The second cat
  // has the default parts because the reopened screen started from them, not from the first cat's
  // outfit.
  EXPECT_EQ(wears.size(), 3u);
  EXPECT_EQ(wears.at(1), (std::pair<std::string, Codes>{"kitty", Defaults()}));
}

TEST_F(DressFlowTest, APointerPressOnTheCatIsCastIntoTheWorld) {
  Input::SetScreenSize({1080, 1920});
  // Pointer y counts upward from the bottom: 1400 - 960 = 440 pixels above the centre, and 4.4
  // world units means 100 pixels to a unit. x = 540 is the middle of 1080, hence 0.
  Input::QueuePointer(Input::PointerAction::Down, {540, 1400});
  Frame();
  const Vec3 world = InMakingManager::Instance->mousePositionWorld;
  EXPECT_NEAR(world.x, 0, 0.01);
  EXPECT_NEAR(world.y, 4.4, 0.01);  // 440 pixels above the screen centre
  EXPECT_EQ(InMakingManager::Instance->hitObject.Get(), SceneManager::FindByPath("MakingFriend"));
  // The pointer is released first so that the next Down is a new press. At (40, 1800) it lands 500
  // pixels left of and 840 above the centre, off the cat, and the earlier hit must be cleared.
  Input::QueuePointer(Input::PointerAction::Up, {540, 1400});
  Frame();
  Input::QueuePointer(Input::PointerAction::Down, {40, 1800});
  Frame();
  EXPECT_EQ(InMakingManager::Instance->hitObject.Get(), nullptr);
}

}  // namespace
}  // namespace meow::test
