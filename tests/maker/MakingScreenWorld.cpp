/*
 * Builds on the maker's data folder until the whole making screen can run in a test, with plain
 * white sprites for art and scripted adverts for an ad network. The constructor first puts the
 * scene and the atlases on disk, then loads them, registers the components and creates the
 * services the screen relies on. After that a test calls OpenScreen, presses buttons by path and
 * lets frames pass. For a reward the order is LoadAdvert, a tap on the part, AlertYes and
 * WatchAdvertToTheEnd. The ad provider and the atlas list are static, so the destructor resets
 * them.
 */
#include "MakingScreenWorld.h"
#include "support/TextFile.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <set>

#include "ads/AdsManager.h"
#include "audio/AudioComponents.h"
#include "data/AtlasInfo.h"
#include "engine/base/AtomicFile.h"
#include "game/GameComponents.h"
#include "engine/base/Localization.h"
#include "engine/base/Paths.h"
#include "engine/core/SceneManager.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/platform/PngCodec.h"
#include "engine/platform/Resources.h"
#include "game/InGameManager.h"
#include "ui/AlertView.h"
#include "ui/UiKitComponents.h"

namespace meow::test {
namespace fs = std::filesystem;


MakingScreenWorld::MakingScreenWorld(std::vector<TestPart> extraParts, std::vector<std::string> paidTabs,
                                     std::string collectionReward)
    : MakerWorld(std::move(extraParts), std::move(paidTabs), std::move(collectionReward)) {
  fs::create_directories(Root() / "assets/scenes");
  fs::copy_file(fs::path(MEOW_SOURCE_DIR) / "assets/scenes/MakingScene.xml", Root() / "assets/scenes/MakingScene.xml");
  // Both caches outlive a world, so entries loaded from an earlier test's folder have to go before
  // this folder is read.
  Resources::Clear();
  LayoutLoader::ClearCache();
  WriteUiAtlases();
  AtlasInfo::atlases = {Resources::LoadAtlas("SpriteAtlas/AllUIAtlas0"),
                        Resources::LoadAtlas("SpriteAtlas/AllUIAtlas1")};
  RegisterUiKitComponents();
  RegisterAudioComponents();
  RegisterGameComponents();
  Localization::LoadSheet(ReadText(fs::path(MEOW_SOURCE_DIR) / "assets/localization/Localization.csv"));
  Localization::SetLanguage("English");

  // Set before the AdsManager component is added, so the manager finds the scripted provider from
  // its start.
  AdsManager::SetProvider(provider);
  GameObject* services = GameObject::Create("Services");
  services->AddComponent<InGameManager>();
  services->AddComponent<AdsManager>()->isTest = true;
  // An empty scene that loads successfully, so leaving the making screen works and a test can
  // check the active scene's name.
  SceneManager::RegisterScene("MainScene", [](Scene&) { return true; });
}

MakingScreenWorld::~MakingScreenWorld() {
  AdsManager::SetProvider(nullptr);
  AtlasInfo::atlases = {};
}

void MakingScreenWorld::WriteUiAtlases() {
  // Every UI sprite the layouts name, on the page they name it, and every
  // sprite looked up by name in code on the second page.
  std::map<int, std::set<std::string>> pages;
  // Group 1 is the page and group 2 the sprite name up to a quote or space:
  // AllUIAtlas1/btn_remove_n gives page 1 and btn_remove_n.
  const std::regex named("AllUIAtlas([01])/([^\" ]+)");
  std::vector<fs::path> files{Root() / "assets/scenes/MakingScene.xml"};
  for (const fs::directory_entry& prefab : fs::directory_iterator(Root() / "assets/prefabs")) files.push_back(prefab.path());
  for (const fs::path& file : files) {
    const std::string text = ReadText(file);
    for (auto it = std::sregex_iterator(text.begin(), text.end(), named); it != std::sregex_iterator(); ++it) {
      pages[std::stoi((*it)[1])].insert((*it)[2]);
    }
  }
  for (const char* name : {"btn_secret_n", "btn_secret_p", "btn_remove_n", "capture_togglebtn_off", "combo_sel"})
    pages[1].insert(name);
  for (const TestPart& part : DefaultParts()) pages[1].insert(part.sprite);
  // Adds the "_p" partner of each "_n" sprite on page 0, as btn_x_n gives btn_x_p. Inserting into
  // a std::set leaves its iterators valid, and the new names do not end in "_n", so the loop comes
  // to an end.
  for (const std::string& name : pages[0]) {
    if (name.ends_with("_n")) pages[0].insert(name.substr(0, name.size() - 2) + "_p");
  }

  const fs::path folder = Root() / "assets/Resources/SpriteAtlas";
  fs::create_directories(folder);
  // One white image serves all sprites, since the tests compare sprite names and not pixels.
  PixelBuffer white(8, 8, 4);
  std::fill(white.pixels.begin(), white.pixels.end(), uint8_t{255});
  for (int i = 0; i < 2; ++i) {
    const std::string stem = "AllUIAtlas" + std::to_string(i);
    fs::create_directories(folder / stem);
    PngCodec::WriteFile(folder / stem / "white.png", white);
    // Closed when the loop body ends, so both files are complete before the constructor loads
    // them.
    std::ofstream xml(folder / (stem + ".atlas.xml"));
    xml << "<SpriteAtlas folder=\"" << stem << "\">";
    for (const std::string& name : pages[i]) {
      xml << "<Sprite name=\"" << name << "\" file=\"white.png\" w=\"8\" h=\"8\" pivotX=\"0.5\" pivotY=\"0.5\"/>";
    }
    xml << "</SpriteAtlas>";
  }
}

// The ASSERTs return from this function alone, so callers have to check HasFailure themselves.
void MakingScreenWorld::OpenScreen() {
  ASSERT_TRUE(SceneManager::LoadSceneImmediate("MakingScene"));
  ASSERT_NE(InMakingManager::Instance, nullptr);
  Frames(2);
}

void MakingScreenWorld::Frames(int count, double seconds) {
  for (int i = 0; i < count; ++i) Frame(seconds);
}

InGameManager& MakingScreenWorld::Game() const { return *InGameManager::Instance; }

// Names come in child order, which is the order shown. Hidden buttons and those already marked for
// destruction are left out, as they can still be children just after a rebuild.
std::vector<std::string> MakingScreenWorld::GridNames() const {
  std::vector<std::string> names;
  GameObject* grid = Canvas().bottomElementContentsRoot.Get();
  for (size_t i = 0; i < grid->ChildCount(); ++i) {
    GameObject* child = grid->Child(i);
    if (child->ActiveSelf() && !child->IsDestroying()) names.push_back(child->Name());
  }
  return names;
}

// Buttons are named by item code, so the sprite name is converted first. A missing button fails
// the test and gives null.
ItemTypeButtonUI* MakingScreenWorld::GridButton(const std::string& sprite) const {
  GameObject* grid = Canvas().bottomElementContentsRoot.Get();
  for (size_t i = 0; i < grid->ChildCount(); ++i) {
    GameObject* child = grid->Child(i);
    if (child->ActiveSelf() && child->Name() == Code(sprite)) return child->GetComponent<ItemTypeButtonUI>();
  }
  ADD_FAILURE() << "no grid button for " << sprite;
  return nullptr;
}

GameObject* MakingScreenWorld::Find(const std::string& path) const {
  GameObject* found = SceneManager::FindByPath(path);
  if (!found) ADD_FAILURE() << "no object " << path;
  return found;
}

// Presses the button directly and not through a screen position, so a part scrolled out of view
// can be tapped too. An object without a Button is passed over silently.
void MakingScreenWorld::Tap(const std::string& path) const {
  if (GameObject* object = Find(path)) {
    if (auto* button = object->GetComponent<Button>()) button->Press();
  }
}

void MakingScreenWorld::OpenTab(const std::string& order) { Tap("Canvas/BottomPanel/Tabs/Viewport/Content/" + order); }

// The tab comes first because a part's button exists just while its tab is open.
void MakingScreenWorld::Pick(const std::string& tab, const std::string& sprite) {
  OpenTab(tab);
  Tap("Canvas/BottomPanel/CharactorView/Grid/Viewport/Content/" + Code(sprite));
  Frames(1);
}

// A file that cannot be read gives an empty string.
std::string MakingScreenWorld::DataFileBytes() const {
  return AtomicFile::ReadAll(Root() / "data/XML/PomletData.xml").value_or("");
}

void MakingScreenWorld::AlertYes() {
  Frames(30);  // the pop-up animation holds the input guard
  Tap("Canvas/AlertView/Window/OkNo/Yes");
}

void MakingScreenWorld::AlertNo() {
  Frames(30);
  Tap("Canvas/AlertView/Window/OkNo/No");
}
bool MakingScreenWorld::AlertOpen() const { return Canvas().alertView->IsOpen(); }
std::string MakingScreenWorld::AlertText() const { return Canvas().alertView->thisText->text; }

void MakingScreenWorld::LoadAdvert() {
  // The first call in a world starts the adverts; later calls find units already there and take
  // the newest.
  if (provider->Units(AdFormat::Rewarded).empty()) AdsManager::Instance->InitAds();
  ScriptedAdUnit* unit = provider->Newest(AdFormat::Rewarded);
  ASSERT_NE(unit, nullptr);
  if (!unit->IsLoaded()) unit->FinishLoad();
  Frames(1);
}

void MakingScreenWorld::WatchAdvertToTheEnd() {
  ScriptedAdUnit* unit = provider->Newest(AdFormat::Rewarded);
  ASSERT_NE(unit, nullptr);
  // Fails when the screen never showed the advert, for example because the question was not
  // answered with Yes.
  ASSERT_GT(unit->ShowCount(), 0);
  unit->Open();
  // The reward comes before the close, as for a viewer who stays to the end. The frames afterwards
  // let the screen react before the test looks at it.
  unit->EarnReward();
  unit->Close();
  Frames(2);
}

}  // namespace meow::test
