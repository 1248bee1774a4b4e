/*
 * Checks how layout XML becomes live objects, both through Prefab::Instantiate and through scenes
 * that SceneManager gets from LayoutLoader. Each test loads templates or scenes by bare name from
 * a temporary assets folder, then inspects the resulting tree, the probes in it or the captured
 * log. The assets path and the template cache outlive a single test, so the fixture resets both on
 * the way in and out.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/TempDir.h"
#include "LayoutTestTypes.h"
#include "engine/base/LogCapture.h"
#include "engine/base/Paths.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/layout/EngineComponents.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/layout/Prefab.h"
#include "engine/ui/RectTransform.h"

namespace meow {
namespace {

class PrefabTest : public ::testing::Test {
 protected:
  // The members, engine included, exist before this body runs. Clearing the cache matters because
  // several tests write an Item.xml, and a template parsed for an earlier test would otherwise be
  // used.
  PrefabTest() {
    RegisterEngineComponents();
    test::Probe::Register();
    previousAssets = Paths::AssetsPath();
    Paths::SetAssetsPath(dir.Path());
    LayoutLoader::ClearCache();
    std::filesystem::create_directories(dir.Path() / "prefabs");
    std::filesystem::create_directories(dir.Path() / "scenes");
  }
  // Runs before the members are destroyed, so the old assets path is back before dir goes away.
  ~PrefabTest() override {
    LayoutLoader::ClearCache();
    Paths::SetAssetsPath(previousAssets);
  }
  // The temporary stream closes at the end of the statement, so the text is written out before the
  // next load. It creates no folders, so relative must lie in one that exists.
  void Write(const std::string& relative, const std::string& text) { std::ofstream(dir.Path() / relative) << text; }

  test::TempDir dir;
  std::filesystem::path previousAssets;
  Engine engine;
};

constexpr const char* kItem = R"(<Prefab>
  <Object name="Item">
    <RectTransform anchor="0 1" pivot="0 1" position="10 -20" size="100 50"/>
    <Probe number="1" buddy="Item/Icon"/>
    <Object name="Icon"><RectTransform/></Object>
  </Object>
</Prefab>
)";

TEST_F(PrefabTest, EachInstanceIsAFreshTree) {
  Write("prefabs/Item.xml", kItem);
  GameObject* list = GameObject::Create("List");
  auto* listRect = list->AddComponent<RectTransform>();
  listRect->sizeDelta = {400, 400};

  GameObject* a = Prefab::Instantiate("Item", list->GetTransform());
  GameObject* b = Prefab::Instantiate("Item", list->GetTransform());
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_NE(a, b);
  EXPECT_EQ(list->ChildCount(), 2u);
  EXPECT_EQ(a->Parent(), list);
  // References point inside their own instance.
  auto* pa = a->GetComponent<test::Probe>();
  auto* pb = b->GetComponent<test::Probe>();
  EXPECT_EQ(pa->buddy.Get(), a->GetTransform()->Find("Icon")->GetGameObject());
  EXPECT_EQ(pb->buddy.Get(), b->GetTransform()->Find("Icon")->GetGameObject());
  EXPECT_TRUE(pa->buddyAtAwake);
  // Editing one leaves the other and the template alone.
  pa->number = 99;
  EXPECT_EQ(pb->number, 1);
  // A third copy still starts at 1, so the 99 went into a's probe and not into the cached
  // template.
  EXPECT_EQ(Prefab::Instantiate("Item", nullptr)->GetComponent<test::Probe>()->number, 1);
  // Placed by its anchors inside the new parent.
  auto* rt = dynamic_cast<RectTransform*>(a->GetTransform());
  EXPECT_EQ(rt->AnchoredPosition(), (Vec2{10, -20}));
  // The 400 by 400 list spans -200 to 200, so the anchor (0, 1) is its corner (-200, 200). Adding
  // (10, -20) puts the pivot, the item's top left, at (-190, 180), and a height of 50 puts the
  // bottom at 130.
  EXPECT_EQ(rt->WorldRect(), (Rect{-190, 130, 100, 50}));
}

TEST_F(PrefabTest, ParsedTemplatesAreCached) {
  Write("prefabs/Item.xml", kItem);
  ASSERT_NE(Prefab::Instantiate("Item"), nullptr);
  std::filesystem::remove(dir.Path() / "prefabs/Item.xml");
  // With the file gone, only the cached parse can supply this copy. After ClearCache the same call
  // has to go to the disk and fails.
  EXPECT_NE(Prefab::Instantiate("Item"), nullptr);
  LayoutLoader::ClearCache();
  LogCapture log;
  EXPECT_EQ(Prefab::Instantiate("Item"), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "prefabs/Item.xml"));
}

TEST_F(PrefabTest, FaultyTemplateIsLoggedWithFileAndLineAndBuildsNothing) {
  Write("prefabs/Bad.xml", "<Object name=\"Bad\">\n  <Probe\n    numbr=\"3\"/>\n</Object>\n");
  LogCapture log;
  EXPECT_EQ(Prefab::Instantiate("Bad"), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "prefabs/Bad.xml:2: unknown field 'numbr' of Probe"));
  engine.Step(1.0 / 60);
  EXPECT_EQ(SceneManager::FindByPath("Bad"), nullptr);
}

TEST_F(PrefabTest, NamesThatLeaveTheFolderAreRefused) {
  LogCapture log;
  EXPECT_EQ(Prefab::Instantiate("../scenes/X"), nullptr);
  EXPECT_EQ(Prefab::Instantiate(""), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "not allowed"));
}

TEST_F(PrefabTest, SceneLoadsByNameAtTheEndOfTheFrame) {
  Write("scenes/Next.xml", "<Scene name=\"Next\">\n  <Object name=\"Root\"><Probe number=\"5\"/></Object>\n</Scene>\n");
  SceneManager::SetSceneSource(&LayoutLoader::LoadScene);
  GameObject::Create("Old");
  SceneManager::LoadScene("Next");
  // LoadScene only requests the change: Old can still be found until Step has run the frame to its
  // end.
  EXPECT_NE(SceneManager::FindByPath("Old"), nullptr);
  engine.Step(1.0 / 60);
  EXPECT_EQ(SceneManager::ActiveSceneName(), "Next");
  EXPECT_EQ(SceneManager::FindByPath("Old"), nullptr);
  GameObject* root = SceneManager::FindByPath("Root");
  ASSERT_NE(root, nullptr);
  // Reads the Awake snapshot, which shows that the field was set before Awake and not merely by
  // the end of the step.
  EXPECT_EQ(root->GetComponent<test::Probe>()->numberAtAwake, 5);

  LogCapture log;
  EXPECT_FALSE(SceneManager::LoadSceneImmediate("Missing"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "scenes/Missing.xml"));
}

}  // namespace
}  // namespace meow

namespace meow {
namespace {

// A scene places templates in its tree; their own references stay inside each
// copy, and the scene can refer into them by its own paths.
TEST_F(PrefabTest, ScenesPlaceTemplatesInTheirTree) {
  Write("prefabs/Item.xml", kItem);
  Write("scenes/Shop.xml", R"(<Scene name="Shop">
  <Object name="Canvas">
    <RectTransform/>
    <Object name="First" template="Item"/>
    <Object name="Second" template="Item" active="False"/>
  </Object>
  <Object name="Clerk"><Probe buddy="Canvas/Second/Icon"/></Object>
</Scene>
)");
  SceneManager::SetSceneSource(&LayoutLoader::LoadScene);
  ASSERT_TRUE(SceneManager::LoadSceneImmediate("Shop"));
  GameObject* first = SceneManager::FindByPath("Canvas/First");
  GameObject* second = SceneManager::FindByPath("Canvas/Second");
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_TRUE(first->ActiveSelf());
  EXPECT_FALSE(second->ActiveSelf());
  // The template writes this reference as Item/Icon, and it still resolves although the scene
  // renamed the root to First. It is bound to the copy, not looked up as a scene path.
  EXPECT_EQ(first->GetComponent<test::Probe>()->buddy.Get(), SceneManager::FindByPath("Canvas/First/Icon"));
  EXPECT_EQ(second->GetComponent<test::Probe>()->buddy.Get(), SceneManager::FindByPath("Canvas/Second/Icon"));
  EXPECT_EQ(SceneManager::FindByPath("Clerk")->GetComponent<test::Probe>()->buddy.Get(),
            SceneManager::FindByPath("Canvas/Second/Icon"));
}

TEST_F(PrefabTest, TemplateObjectsRefuseContentAndSelfNesting) {
  // Each expansion of Loop contains another Loop, so only a depth limit lets the loader end with
  // an error.
  Write("prefabs/Loop.xml", R"(<Prefab><Object name="Loop"><Object template="Loop"/></Object></Prefab>)");
  Write("scenes/Bad.xml", R"(<Scene name="Bad">
  <Object template="Loop"/>
</Scene>
)");
  Write("scenes/Stuffed.xml", R"(<Scene name="Stuffed">
  <Object template="Loop"><RectTransform/></Object>
</Scene>
)");
  SceneManager::SetSceneSource(&LayoutLoader::LoadScene);
  LogCapture log;
  EXPECT_FALSE(SceneManager::LoadSceneImmediate("Bad"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "nested too deep"));
  EXPECT_FALSE(SceneManager::LoadSceneImmediate("Stuffed"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "holds no children or components"));
}

}  // namespace
}  // namespace meow
