/*
 * Checks the pieces of the part browser: the object pool, the item button with its lock state and
 * handlers, the tab highlight and the thumbnail that sizes itself. The tab test opens the whole
 * making screen; the others build the single object they need and work on it directly. Part data
 * comes from the world in the fixture.
 */
#include <gtest/gtest.h>

#include "MakingScreenWorld.h"
#include "data/AtlasInfo.h"
#include "engine/layout/Prefab.h"
#include "engine/ui/RectTransform.h"
#include "maker/ChildSpriteToggleUI.h"
#include "maker/SimpleObjectPool.h"
#include "maker/charPartUI.h"

namespace meow::test {
namespace {

class BrowserTest : public ::testing::Test {
 protected:
  MakingScreenWorld world;
};

TEST_F(BrowserTest, APoolRewoundHandsOutTheSameObjectsInTheSameOrder) {
  auto* pool = GameObject::Create("Grid")->AddComponent<SimpleObjectPool>();
  std::vector<GameObject*> first, second;
  for (int i = 0; i < 5; ++i) first.push_back(pool->nowButton("ItemTypeButton"));
  // Rewinds the pool without destroying anything. The next five requests return the five objects
  // made before, so the child count stays at 5; the sixth finds none left to reuse and adds one.
  pool->SetIdx();
  for (int i = 0; i < 5; ++i) second.push_back(pool->nowButton("ItemTypeButton"));
  EXPECT_EQ(first, second);
  EXPECT_EQ(pool->GetGameObject()->ChildCount(), 5u);
  EXPECT_NE(pool->nowButton("ItemTypeButton"), nullptr);
  EXPECT_EQ(pool->GetGameObject()->ChildCount(), 6u);
}

TEST_F(BrowserTest, ATapGoesWhereTheLockStateSaysAtTheMomentOfTheTap) {
  GameObject* object = Prefab::Instantiate("ItemTypeButton");
  auto* button = object->GetComponent<ItemTypeButtonUI>();
  int notOwned = 0, used = 0;
  // Both handlers are handed over once, the first for a locked item and the second for a usable
  // one. The button chooses between them at the tap, by the lock state that ChangeItemTypeImage
  // set last.
  button->CreatePartButton(
      world.Part("Mouth_1"), [&] { ++notOwned; }, [&] { ++used; });
  EXPECT_EQ(object->Name(), MakerWorld::Code("Mouth_1"));
  button->ChangeItemTypeImage(true, ItemType::ad3Item);
  object->GetComponent<Button>()->Press();
  button->ChangeItemTypeImage(false, ItemType::ad3Item);
  object->GetComponent<Button>()->Press();
  EXPECT_EQ(notOwned, 1);
  EXPECT_EQ(used, 1);

  // Re-dressing a pooled button replaces its handlers.
  int other = 0;
  // The locked handler may be null here because the button is unlocked and the tap goes to the
  // second one. That used stays at 1 shows the old handler was replaced and not merely joined by
  // the new one.
  button->CreatePartButton(world.Part("Mouth_1"), nullptr, [&] { ++other; });
  object->GetComponent<Button>()->Press();
  EXPECT_EQ(used, 1);
  EXPECT_EQ(other, 1);
}

TEST_F(BrowserTest, TheClearButtonHasNoBadgesAndIsTaggedToBeThrownAway) {
  GameObject* object = Prefab::Instantiate("ItemTypeButton");
  auto* button = object->GetComponent<ItemTypeButtonUI>();
  // Shows a lock badge first, so that the check proves CreateClearButton hides it on a button that
  // was in use before.
  button->ChangeItemTypeImage(true, ItemType::adItem);
  button->CreateClearButton([] {});
  EXPECT_TRUE(object->CompareTag("OtherButton"));
  EXPECT_FALSE(button->adItemLockObj->ActiveSelf());
  EXPECT_EQ(button->buttonImage->sprite->Name(), "btn_remove_n");
}

TEST_F(BrowserTest, AnItemButtonUsesTheImageAndScaleOfItsKindAndRoutesTapsByLockState) {
  // front and back say which of the two image objects must be active. scale applies to the front
  // image and is not checked for BG, which uses the back one.
  struct Look {
    FriendType kind;
    bool front, back;
    float scale;
  };
  for (const Look& look : {Look{FriendType::BG, false, true, 1}, Look{FriendType::Object1, true, false, 1},
                           Look{FriendType::Object2, true, false, 1}, Look{FriendType::Animal, true, false, 1},
                           Look{FriendType::Bubble, true, false, 1.2f}, Look{FriendType::Text, true, false, 0.8f}}) {
    SCOPED_TRACE(static_cast<int>(look.kind));
    GameObject* object = Prefab::Instantiate("ItemTypeButton");
    auto* button = object->GetComponent<ItemTypeButtonUI>();
    // Acts as a scale left by an earlier use. Without it, the kinds that expect 1 could pass even
    // if the button never set a scale.
    button->buttonImage->GetTransform()->SetLocalScale({3, 3, 1});
    ItemPart item;
    // The typeSeq is used as the sprite name, which the check of the back image relies on.
    item.typeSeq = "btn_remove_n";
    int notOwned = 0, used = 0;
    button->CreateItemPartButton(
        look.kind, item, [&] { ++notOwned; }, [&] { ++used; });
    EXPECT_EQ(button->itemTypeButtonUI->ActiveSelf(), look.front);
    EXPECT_EQ(button->itemTypeButtonBackUI->ActiveSelf(), look.back);
    if (look.front) {
      EXPECT_FLOAT_EQ(button->buttonImage->GetTransform()->LocalScale().y, look.scale);
    }
    if (look.back) {
      ASSERT_NE(button->buttonBackImage->sprite, nullptr);
      EXPECT_EQ(button->buttonBackImage->sprite->Name(), "btn_remove_n");
    }
    // Pressed before any call to ChangeItemTypeImage: a newly dressed item button counts as
    // locked, so this tap goes to notOwned.
    object->GetComponent<Button>()->Press();
    button->ChangeItemTypeImage(false, ItemType::nomalItem);
    object->GetComponent<Button>()->Press();
    EXPECT_EQ(notOwned, 1);
    EXPECT_EQ(used, 1);
  }
}

TEST_F(BrowserTest, HighlightMovesBetweenTabsAndTheSameIndexChangesNothing) {
  world.OpenScreen();
  GameObject* content = world.Find("Canvas/BottomPanel/Tabs/Viewport/Content");
  auto* strip = content->GetComponent<ChildSpriteToggleUI>();
  ASSERT_EQ(strip->childImages.size(), 33u);
  EXPECT_EQ(strip->spName[0], "tab_CatHead");
  strip->SetImageToggle(0);
  EXPECT_EQ(strip->childImages[0]->sprite->Name(), "tab_CatHead_p");
  // Cleared as a probe: if the repeated index did any work, a sprite would be back in its place.
  strip->childImages[0]->sprite = nullptr;
  strip->SetImageToggle(0);  // already highlighted: untouched
  EXPECT_EQ(strip->childImages[0]->sprite, nullptr);
  strip->SetImageToggle(1);
  // Moving the highlight changes two tabs: the old one gets its base name with _n, the new one its
  // base name with _p.
  EXPECT_EQ(strip->childImages[0]->sprite->Name(), "tab_CatHead_n");
  EXPECT_EQ(strip->childImages[1]->sprite->Name(), "tab_EyeLeft_p");
  // Tab 2 is now exempt from highlighting. Choosing it still sets tab 1 back to _n, but tab 2
  // shows _n as well.
  strip->ExceptOne(2);
  strip->SetImageToggle(2);
  EXPECT_EQ(strip->childImages[2]->sprite->Name(), "tab_EyeRight_n");
  EXPECT_EQ(strip->childImages[1]->sprite->Name(), "tab_EyeLeft_n");
}

TEST_F(BrowserTest, AThumbnailPartImageSizesItselfToItsSprite) {
  GameObject* object = GameObject::Create("Part");
  object->AddComponent<RectTransform>()->sizeDelta = {100, 100};
  auto* image = object->AddComponent<Image>();
  image->sprite = AtlasInfo::GetAtlasNotNumbering(AtlasInfo::AllUIAtlas, "btn_remove_n");
  ASSERT_NE(image->sprite, nullptr);
  auto* part = object->AddComponent<charPartUI>();
  // The component needs a frame to run before it has taken over the sprite and set the size.
  world.Frame();
  EXPECT_EQ(part->overrideSprite, image->sprite);
  EXPECT_EQ(dynamic_cast<RectTransform*>(object->GetTransform())->Size(), image->sprite->PixelSize());
}

}  // namespace
}  // namespace meow::test
