/*
 * Steps coin effects frame by frame at 1/60 s and checks how many coins they have made, where the
 * coins end up and when the effect object is gone. A flight is started by the game manager from a
 * prefab written for the test and throws waves of three coins towards the screen's coin icon; a
 * pop is built directly and makes single coins around its point. Coins are children of their
 * effect, so counting children counts coins. Tests hold the effect through a Ref, which turns
 * empty when the object is destroyed.
 */
#include <gtest/gtest.h>

#include "../data/DataTestEnv.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/layout/EngineSystems.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/layout/Prefab.h"
#include "engine/ui/Canvas.h"
#include "ui/UIAnimator.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/Camera.h"
#include "game/CoinImgUI.h"
#include "game/CoinTween.h"
#include "game/CoinUpEffect.h"
#include "game/GameComponents.h"
#include "game/InGameManager.h"
#include "ui/UiKitComponents.h"

namespace meow {
namespace {

class CoinEffectsTest : public ::testing::Test {
 protected:
  CoinEffectsTest() {
    EngineSystems::Install(engine);
    RegisterUiKitComponents();
    RegisterGameComponents();
    // Layouts are cached across tests, and a prefab of the same name from an earlier one must not
    // be used again.
    LayoutLoader::ClearCache();
    const auto prefabs = env.Assets() / "prefabs";
    std::filesystem::create_directories(prefabs);
    test::WriteText(prefabs / "TestCoin.xml",
                    "<Prefab><Object name=\"TestCoin\"><RectTransform size=\"80 80\"/><Image/>"
                    "<UIAnimator states=\"trigger:Pulse:0.5:0.6\"/></Object></Prefab>");
    camera = GameObject::Create("Main Camera");
    camera->SetTag("MainCamera");
    camera->AddComponent<Camera>();
    game = GameObject::Create("Game")->AddComponent<InGameManager>();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Step(1.0 / 60);
  }
  // A flight effect made the way its template makes it.
  CoinTween* Flight(int coinCount, float endTime) {
    test::WriteText(env.Assets() / "prefabs/Flight.xml",
                    "<Prefab><Object name=\"Flight\"><RectTransform/><Canvas sortingOrder=\"90\"/>"
                    "<CoinTween coin=\"TestCoin\" coinLayer=\"Flight\" coinCount=\"" + std::to_string(coinCount) +
                        "\" endTime=\"" + std::to_string(endTime) + "\"/></Object></Prefab>");
    // Each call rewrites the same file with other numbers, so a cached copy would bring back the
    // old count and time.
    LayoutLoader::ClearCache();
    // The effect is started by its index, so three empty entries fill the places before number 3.
    game->effectTemplates = {{}, {}, {}, [] { return Prefab::Instantiate("Flight"); }};
    GameObject* effect = game->StartEffect(3, {1, -2, 0});
    return effect ? effect->GetComponent<CoinTween>() : nullptr;
  }
  // A shown coin pop of `coinCount` coins over `endTime` seconds.
  static Ref<GameObject> Pop(int coinCount, float endTime) {
    GameObject* pop = GameObject::Create("Pop");
    // Kept inactive until the fields are set, because the effect starts when the object is shown
    // and would otherwise run with its default values.
    pop->SetActive(false);
    auto* up = pop->AddComponent<CoinUpEffect>();
    up->coinObj = "TestCoin";
    up->coinCount = coinCount;
    up->endTime = endTime;
    pop->SetActive(true);
    return Ref<GameObject>(pop);
  }
  // A finished effect counts as 0 coins, so the call also works after the object is gone.
  static size_t Coins(const Ref<GameObject>& effect) {
    GameObject* object = effect.Get();
    return object ? object->ChildCount() : 0;
  }

  test::DataTestEnv env;
  Engine engine;
  GameObject* camera = nullptr;
  InGameManager* game = nullptr;
};

TEST_F(CoinEffectsTest, AFlightThrowsThreeCoinsAWaveAndEndsSevenTenthsAfterTheLastWave) {
  // The coin icon of the screen.
  GameObject* canvas = GameObject::Create("Screen");
  canvas->AddComponent<RectTransform>();
  canvas->AddComponent<Canvas>();
  GameObject* icon = GameObject::Create("Coin", canvas->GetTransform());
  icon->AddComponent<RectTransform>();
  icon->AddComponent<CoinImgUI>();
  // The icon makes itself known to the game manager, which the fixture has already created;
  // flights take their target from it.
  ASSERT_EQ(game->coinImage.Get(), icon->GetTransform());

  // Five waves over 1 s start 0.2 s apart. Frame 1 has the first wave (3 coins), frame 13 at 0.217
  // s the second (6), and frame 73 at 1.217 s all five (15).
  CoinTween* flight = Flight(5, 1);
  ASSERT_NE(flight, nullptr);
  Ref<GameObject> effect(flight->GetGameObject());
  EXPECT_EQ(flight->startPos, (Vec3{1, -2, 0}));
  Frames(1);
  EXPECT_EQ(Coins(effect), 3u);
  Frames(12);  // 0.2 s: the second wave
  EXPECT_EQ(Coins(effect), 6u);
  Frames(60);  // 1.2 s: all five waves
  EXPECT_EQ(Coins(effect), 15u);
  // Every coin ends at the icon, transparent.
  const Vec3 iconAt = icon->GetTransform()->Position();
  // The first three children are the first wave, which has had over a second to arrive and fade
  // out.
  for (size_t i = 0; i < 3; ++i) {
    GameObject* coin = effect->Child(i);
    EXPECT_NEAR(coin->GetTransform()->Position().x, flight->target.x, 0.5f);
    EXPECT_NEAR(coin->GetTransform()->Position().y, flight->target.y, 0.5f);
    EXPECT_FLOAT_EQ(coin->GetComponent<Image>()->color.a, 0);
  }
  // The target is not the icon's own position but a point somewhat to the right of it and above
  // it.
  EXPECT_GT(flight->target.x, iconAt.x);
  EXPECT_GT(flight->target.y, iconAt.y);
  // The effect ends at 1 + 0.7 = 1.7 s. Frame 97 at 1.617 s is just before that and frame 109 at
  // 1.817 s just after.
  Frames(24);  // 1.6 s after the start: still lingering
  EXPECT_TRUE(effect);
  Frames(12);  // 1.8 s
  EXPECT_FALSE(effect);
}

TEST_F(CoinEffectsTest, AFlightWithACountOfZeroThrowsOneWaveInsteadOfDividingByZero) {
  CoinTween* flight = Flight(0, 0.5f);
  ASSERT_NE(flight, nullptr);
  Ref<GameObject> effect(flight->GetGameObject());
  // 40 frames are 0.667 s, past the end time of 0.5 s, so a second wave would have shown by now.
  // No coin icon exists in this test, and the flight runs all the same.
  Frames(40);
  EXPECT_EQ(Coins(effect), 3u);
  Frames(60);
  EXPECT_FALSE(effect);
}

TEST_F(CoinEffectsTest, APopMakesACoinPerStepAroundItsPointAndAnEarlyHideEndsIt) {
  Ref<GameObject> effect = Pop(4, 0.4f);
  GameObject* pop = effect.Get();
  // The first coin is there as soon as the pop is shown, before a frame has run.
  EXPECT_EQ(pop->ChildCount(), 1u);
  // Four coins over 0.4 s are 0.1 s apart, so at 0.117 s there are two.
  Frames(7);  // 0.117 s
  EXPECT_EQ(pop->ChildCount(), 2u);
  for (size_t i = 0; i < pop->ChildCount(); ++i) {
    const Vec3 at = pop->Child(i)->GetTransform()->LocalPosition();
    EXPECT_LE(std::abs(at.x), 0.5f);
    EXPECT_LE(std::abs(at.y), 0.5f);
    EXPECT_TRUE(pop->Child(i)->GetComponent<UIAnimator>()->IsPlaying());
  }
  // Hiding the pop long before its 0.4 s are over must also remove it, and one frame is enough for
  // that.
  pop->SetActive(false);
  Frames(1);
  EXPECT_FALSE(effect);
}

TEST_F(CoinEffectsTest, APopRunsItsCourseThenHidesAndIsGone) {
  Ref<GameObject> effect = Pop(0, 0.3f);  // a count of 0 still makes one coin
  // After 10 frames, 0.167 s, the single coin is still there; after 30 frames, 0.5 s, the 0.3 s
  // are over and the object has gone without being hidden from outside.
  Frames(10);
  EXPECT_EQ(effect->ChildCount(), 1u);
  Frames(20);
  EXPECT_FALSE(effect);
}

}  // namespace
}  // namespace meow
