/*
 * Runs the stage screen without a window for tests, on the packaged assets and a temporary data
 * folder. The constructor points the engine's shared state at them, registers the components and
 * loads the store; if any of that falls short, Ready() stays false. A test then stores characters,
 * opens the stage and acts through button presses or pointer gestures, which step the engine
 * themselves. Results are read from the live objects or from the stage file, whose path is given
 * only after the queued saves are flushed.
 */
#include "StageWorld.h"

#include <gtest/gtest.h>

#include "support/TextFile.h"

#include "data/AtlasInfo.h"
#include "data/LayerManager.h"
#include "engine/base/AtomicFile.h"
#include "engine/base/Localization.h"
#include "engine/base/Paths.h"
#include "engine/base/Preferences.h"
#include "engine/core/Input.h"
#include "engine/core/SceneManager.h"
#include "engine/layout/EngineSystems.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/platform/HeadlessSurface.h"
#include "engine/platform/PngCodec.h"
#include "engine/platform/Resources.h"
#include "engine/platform/SceneRenderer.h"
#include "engine/ui/Button.h"
#include "audio/AudioComponents.h"
#include "game/GameComponents.h"
#include "game/InGameManager.h"
#include "maker/MakerComponents.h"
#include "stage/MainTutorialCanvas.h"
#include "stage/StageComponents.h"
#include "ui/SAlertViewUI.h"
#include "ui/TweenUtil.h"
#include "ui/UiKitComponents.h"

namespace meow::test {
namespace fs = std::filesystem;

// Shared by the input system and Capture, so pointer positions and pictures use the same screen
// size.
constexpr Vec2 kScreen{1080, 1920};

StageWorld::StageWorld() {
  const fs::path assets = fs::path(MEOW_BINARY_DIR) / "assets";
  // Returning early leaves store_ null and ready_ false, so a test has to ask Ready() before it
  // calls anything else.
  if (!fs::exists(assets / "xml/PartItemData.xml") || !fs::exists(assets / "Resources/SpriteAtlas")) return;
  Paths::SetAssetsPath(assets);
  Paths::SetPersistentDataPath(tempDir_.Path());
  // Preferences, caches and the tween flag belong to the whole process; without these resets a
  // test would start with what the previous one left.
  Preferences::DeleteAll();
  Resources::Clear();
  LayoutLoader::ClearCache();
  TweenUtil::isTweening = false;
  Input::SetScreenSize(kScreen);
  EngineSystems::Install(engine_);
  RegisterUiKitComponents();
  RegisterAudioComponents();
  RegisterGameComponents();
  RegisterMakerComponents();
  RegisterStageComponents();
  if (!LayerManager::LoadPackagedTable()) return;
  Localization::LoadSheet(ReadText(assets / "localization/Localization.csv"));
  Localization::SetLanguage("English");
  SceneManager::RegisterScene("MakingScene", [](Scene&) { return true; });

  GameObject* services = GameObject::Create("Services");
  store_ = services->AddComponent<XMLManager>();
  services->AddComponent<InGameManager>();
  bool loaded = false;
  store_->InitXml([&loaded] { loaded = true; });
  // The store reports through the callback, possibly some frames later. Stepping ends as soon as
  // it does, or after 20 frames, and then the world is not ready.
  for (int i = 0; i < 20 && !loaded; ++i) Frames(1);
  AtlasInfo::atlases = {Resources::LoadAtlas("SpriteAtlas/AllUIAtlas0"),
                        Resources::LoadAtlas("SpriteAtlas/AllUIAtlas1")};
  ready_ = loaded;
}

// The atlas list is static and would outlive the world. It is emptied here, before the engine and
// the other members are destroyed.
StageWorld::~StageWorld() { AtlasInfo::atlases = {}; }

// An ASSERT in a helper like this one ends only the helper; the calling test goes on with the
// failure recorded.
void StageWorld::MakeCharacters(int count) {
  for (int i = 0; i < count; ++i) ASSERT_TRUE(store_->SaveMakedWEAR(false, 0));
}

void StageWorld::MakeCharacter(const std::vector<std::string>& parts) {
  // The making record is set up first, the parts are put on it one by one, and only then is it
  // stored.
  ASSERT_TRUE(store_->SetMakedWEAR());
  for (const std::string& code : parts) ASSERT_TRUE(store_->CreateOnePartMain_Negative(code)) << code;
  ASSERT_TRUE(store_->SaveMakedWEAR(false, 0));
}

void StageWorld::OpenStage() {
  // Not the first visit: the guided tutorial is done and leaves the stage to the test.
  Preferences::SetInt(MainTutorialCanvas::kFinishedKey, 1);
  ASSERT_TRUE(SceneManager::LoadSceneImmediate("MainScene"));
  ASSERT_NE(InMainManager::Instance, nullptr);
  Frames(40);  // past the opening blocker
}

void StageWorld::OpenStageWithCatOnBackground() {
  MakeCharacters(1);
  OpenStage();
  ASSERT_NE(Manager().CreateChar(0, 0), nullptr);
  OpenTab("BG");
  Press("Canvas/MainPanel/BottomPanel/VerticalView/Viewport/Content/BG_3");
}

void StageWorld::Frames(int count) {
  // Time moves by a fixed 1/60 second per frame whatever the real clock says, so 30 frames are
  // always half a second of animation.
  for (int i = 0; i < count; ++i) engine_.Step(1.0 / 60);
}

Friend* StageWorld::Placed(int trSeq) const {
  GameObject* root = Find("Stage/CharTrRoot/" + std::to_string(trSeq));
  // An object waiting to be destroyed counts as gone, so the answer is right straight after a
  // removal.
  return root && !root->IsDestroying() ? root->GetComponentInChildren<Friend>(true) : nullptr;
}

GameObject* StageWorld::Find(const std::string& path) const { return SceneManager::FindByPath(path); }

void StageWorld::Press(const std::string& path) {
  GameObject* object = Find(path);
  ASSERT_NE(object, nullptr) << path;
  ASSERT_TRUE(object->ActiveInHierarchy()) << path;
  // Calls the button directly instead of sending a pointer event, so nothing drawn over it can
  // catch the press. The activity check above keeps a test from pressing a hidden button.
  object->GetComponent<Button>()->Press();
  Frames(2);
}

void StageWorld::OpenTab(const std::string& kind) { Press("Canvas/MainPanel/BottomPanel/Tabs/Viewport/Content/" + kind); }

void StageWorld::AnswerYes() {
  Frames(30);  // the pop-up animation holds the input guard
  Press("Canvas/AlertView/Window/OkNo/Yes");
}

// Uses the camera as it stands at the call, with the point on the plane z = 0.
Vec2 StageWorld::ToScreen(Vec2 world) const {
  const Vec3 screen = Manager().mainCamera->WorldToScreenPoint({world.x, world.y, 0});
  return {screen.x, screen.y};
}

void StageWorld::PointerDown(Vec2 world) {
  pointer_ = ToScreen(world);
  Input::QueuePointer(Input::PointerAction::Down, pointer_);
  Frames(1);
}

void StageWorld::PointerMove(Vec2 world) {
  pointer_ = ToScreen(world);
  Input::QueuePointer(Input::PointerAction::Move, pointer_);
  Frames(1);
}

void StageWorld::PointerUp() {
  // Releases at the last point sent, so a gesture can't end somewhere the pointer never went.
  Input::QueuePointer(Input::PointerAction::Up, pointer_);
  Frames(1);
}

void StageWorld::Tap(Vec2 world) {
  PointerDown(world);
  PointerUp();
}

Vec2 StageWorld::HandleCentre(int trSeq, const std::string& handle) const {
  GameObject* object = Find("Stage/CharTrRoot/" + std::to_string(trSeq) + "/ToolFrame/" + handle);
  EXPECT_NE(object, nullptr) << handle;
  // A missing handle fails the test but still gives the origin, so the caller goes on without a
  // null pointer.
  return object ? object->GetTransform()->Position().XY() : Vec2{};
}

fs::path StageWorld::StageFile() const {
  // SavedStage and StageWrites get the path from here too, so they also see the file with the
  // queued saves written.
  store_->FlushSaves();
  return tempDir_.Path() / "XML/PomletData.xml";
}

pugi::xml_document StageWorld::SavedStage() const {
  pugi::xml_document doc;
  EXPECT_TRUE(doc.load_file(StageFile().c_str()));
  return doc;
}

std::vector<pugi::xml_node> StageWorld::Records(const pugi::xml_document& doc, int group) const {
  std::vector<pugi::xml_node> records;
  const std::string query = "/*/MAIN/ITEM_GROUP[@group_seq=" + std::to_string(group) + "]/TR_CHAR/TR";
  // The nodes refer into `doc`, so the document must live as long as the returned records are
  // used.
  for (const pugi::xpath_node& node : doc.select_nodes(query.c_str())) records.push_back(node.node());
  return records;
}

uint64_t StageWorld::StageWrites() const { return AtomicFile::WriteCount(StageFile()); }

std::string StageWorld::ToastText() const {
  SAlertViewUI* toast = Manager().SAlertView.Get();
  // Gives an empty text when the toast or its label is missing, so a test can compare without
  // checking either.
  return toast && toast->thisText ? toast->thisText->text : std::string();
}

PixelBuffer StageWorld::Capture(const std::string& name) {
  HeadlessSurface surface(static_cast<int>(kScreen.x), static_cast<int>(kScreen.y));
  SceneRenderer renderer(surface.Renderer());
  const PixelBuffer frame = renderer.CaptureFrame(static_cast<int>(kScreen.x), static_cast<int>(kScreen.y), 3);
  const fs::path folder = fs::path(MEOW_BINARY_DIR) / "stage-captures";
  fs::create_directories(folder);
  // A failed write is recorded as a test failure, and the caller still gets the rendered frame.
  EXPECT_TRUE(PngCodec::WriteFile(folder / name, frame));
  return frame;
}

}  // namespace meow::test
