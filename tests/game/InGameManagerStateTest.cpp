/*
 * Checks the state InGameManager holds while the game runs: default preferences, the wheel's
 * countdown, effects on show, coins, owned items and the hooks a screen registers. The fixture
 * puts an XMLManager and an InGameManager into one engine, and Frames steps it. The countdown and
 * the removal of effects move on only with those frames, so checks before and after a step can
 * differ. Effects are kept in nowEffects by number, and a Ref held by a test turns false once its
 * object is destroyed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../data/DataTestEnv.h"
#include "cloud/CloudManager.h"
#include "data/XMLManager.h"
#include "engine/base/Preferences.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Text.h"
#include "game/EffectStartPoint.h"
#include "game/InGameManager.h"
#include "services/ScriptedSignInProvider.h"

namespace meow {
namespace {

class StartPointProbe : public Behaviour, public EffectStartPoint {
 public:
  void SetStartPosition(Vec3 position) override { start = position; }
  // No test passes this point, so a probe that was never told its start is easy to tell apart.
  Vec3 start{-99, -99, -99};
};

class InGameManagerStateTest : public ::testing::Test {
 protected:
  InGameManagerStateTest() {
    xml = GameObject::Create("Data")->AddComponent<XMLManager>();
    game = GameObject::Create("Game")->AddComponent<InGameManager>();
  }
  void SetUp() override { ASSERT_TRUE(test::DataTestEnv::Start(*xml)); }
  // Steps n frames of dt seconds each; 60 frames of the default length make one second.
  void Frames(int n, double dt = 1.0 / 60) {
    for (int i = 0; i < n; ++i) engine.Step(dt);
  }
  // Templates 0..5 that make a named object with a start-point probe.
  void UseEffectTemplates() {
    for (int i = 0; i < 6; ++i) {
      game->effectTemplates.push_back([this, i] {
        // The running number keeps names unique, so two effects made from one template stay
        // distinct.
        GameObject* effect = GameObject::Create("Effect" + std::to_string(i) + "_" + std::to_string(made++));
        effect->AddComponent<StartPointProbe>();
        return effect;
      });
    }
  }

  test::DataTestEnv env;
  Engine engine;
  XMLManager* xml = nullptr;
  InGameManager* game = nullptr;
  int made = 0;
};

TEST_F(InGameManagerStateTest, PreferenceDefaultsFillOnlyMissingKeys) {
  Preferences::SetFloat("BGMVol", 0.2f);
  Preferences::SetInt("FontColor", 7);
  game->SetAllPreferences();
  EXPECT_FLOAT_EQ(Preferences::GetFloat("BGMVol"), 0.2f);
  EXPECT_FLOAT_EQ(Preferences::GetFloat("SFXVol"), 0.5f);
  // The fallback of -1 is not one of the defaults, so a key that was left unset fails the check.
  EXPECT_EQ(Preferences::GetInt("BGMMute", -1), 1);
  EXPECT_EQ(Preferences::GetInt("SFXMute", -1), 1);
  EXPECT_EQ(Preferences::GetInt("FontColor", -1), 7);
  EXPECT_EQ(Preferences::GetInt("CollectionStage", -1), 0);
  EXPECT_EQ(Preferences::GetInt("IsPush", -1), 0);  // nobody signed in
  // The language gets no default, so whoever reads it can still tell that no choice was made.
  EXPECT_FALSE(Preferences::HasKey("SettingLanguage"));
  Preferences::Load();  // written to the file, not only kept in memory
  EXPECT_EQ(Preferences::GetInt("FontColor", -1), 7);
  EXPECT_EQ(Preferences::GetInt("CollectionStage", -1), 0);
}

TEST_F(InGameManagerStateTest, PushDefaultIsOnWhenAUserIsSignedIn) {
  auto provider = std::make_shared<ScriptedSignInProvider>();
  provider->SetCurrentUser(AuthUser{"abc", "Mina", false});
  CloudManager::SetSignInProvider(provider);
  GameObject::Create("Cloud")->AddComponent<CloudManager>();
  // These frames let the cloud manager start and take up the provider's user before the default is
  // chosen.
  Frames(3);
  game->SetAllPreferences();
  EXPECT_EQ(Preferences::GetInt("IsPush", -1), 1);
  // A stored 0 must stand, because the default for a signed-in user fills only a key that has no
  // value yet.
  Preferences::SetInt("IsPush", 0);
  game->SetAllPreferences();
  EXPECT_EQ(Preferences::GetInt("IsPush", -1), 0);
  // The provider is set on the class and not on the object, so it is taken out for the tests that
  // follow.
  CloudManager::SetSignInProvider(nullptr);
}

TEST_F(InGameManagerStateTest, WheelIsFreeAfterStartAndCountsDownAfterASpin) {
  game->InGameManagerStart();
  Frames(1);
  // A fresh manager counts as having waited the full 5 seconds since a spin, so the wheel is free
  // at once.
  EXPECT_GE(game->wheelUpdateTime, 5.0f);
  EXPECT_LE(game->wheelFullSecond, 0);

  struct Case {
    double elapsed;
    int fullSecond, minutes, seconds;
  };
  // The wait is 5 seconds and the rest is cut toward zero: 5 - 0.5 = 4.5 gives 4, 5 - 2.5 = 2.5
  // gives 2, 5 - 5.5 = -0.5 gives 0 and 5 - 7.5 = -2.5 gives -2. The numbers do not stop at 0, so
  // code that asks whether the wheel is free must test for 0 or less.
  for (const Case& c : {Case{0.5, 4, 0, 4}, Case{2.5, 2, 0, 2}, Case{5.5, 0, 0, 0}, Case{7.5, -2, 0, -2}}) {
    SCOPED_TRACE(c.elapsed);
    Frames(1);
    // realTime belongs to the frame just run, so one frame length is added; the long step below
    // then measures the bare elapsed time.
    game->wheelStartTime = game->realTime + static_cast<float>(1.0 / 60);  // the spin starts with the next frame
    Frames(1);
    engine.Step(c.elapsed);
    EXPECT_NEAR(game->wheelUpdateTime, c.elapsed, 1e-3);
    EXPECT_EQ(game->wheelFullSecond, c.fullSecond);
    EXPECT_EQ(game->wheelMin, c.minutes);
    EXPECT_EQ(game->wheelSecond, c.seconds);
  }
}

TEST_F(InGameManagerStateTest, ANewEffectOfANumberReplacesTheOlderFromTheNextFrame) {
  UseEffectTemplates();
  Ref<GameObject> first = game->StartEffect(3, {1, 2, 0});
  Ref<GameObject> second = game->StartEffect(3, {4, 5, 0});
  ASSERT_TRUE(first && second);
  // Both are still listed, because starting the second does not remove the first until a frame
  // runs.
  EXPECT_EQ(game->nowEffects[3].size(), 2u);
  Frames(1);
  Frames(1);
  EXPECT_FALSE(first);
  ASSERT_TRUE(second);
  EXPECT_EQ(game->nowEffects[3], std::vector<Ref<GameObject>>{second});
  // The coin flight stands at the origin and starts from the given point.
  EXPECT_EQ(second->GetTransform()->Position(), Vec3(0, 0, 0));
  EXPECT_EQ(second->GetComponent<StartPointProbe>()->start, Vec3(4, 5, 0));
}

TEST_F(InGameManagerStateTest, OtherEffectsStandAtTheirPositionAndDifferentNumbersCoexist) {
  UseEffectTemplates();
  Ref<GameObject> pop = game->StartEffect(4, {0, 1, 0});
  Ref<GameObject> burst = game->StartEffect(5, {2, 3, 0});
  Frames(2);
  ASSERT_TRUE(pop && burst);
  EXPECT_EQ(pop->GetTransform()->Position(), Vec3(0, 1, 0));
  // Parts on a canvas of their own (which keeps the screen's place) get the point too.
  EXPECT_EQ(pop->GetComponent<StartPointProbe>()->start, Vec3(0, 1, 0));
  // Called without a number, EndEffect ends the effects of both numbers here; the next test passes
  // one number instead.
  game->EndEffect();
  EXPECT_TRUE(pop && burst);  // removal waits for the next frame
  Frames(2);
  EXPECT_FALSE(pop);
  EXPECT_FALSE(burst);
  EXPECT_TRUE(game->nowEffects[4].empty());
  EXPECT_TRUE(game->nowEffects[5].empty());
}

TEST_F(InGameManagerStateTest, TimedEffectsGoAfterTheirTimeAndSelfDestroyedOnesLeaveTheList) {
  UseEffectTemplates();
  Ref<GameObject> burst = game->StartEffect(0, {0, 0, 0}, 3.0f);
  Ref<GameObject> zero = game->StartEffect(4, {0, 0, 0}, 0.0f);
  EXPECT_TRUE(zero);  // a wait of 0 lasts until the next frame
  Frames(2);
  EXPECT_FALSE(zero);
  // With the 2 frames above this makes 122, about 2.03 s and short of the 3 s asked for. The 62
  // frames after it bring the total to 184, about 3.07 s, by which time the effect must be gone.
  Frames(60 * 2);
  EXPECT_TRUE(burst);
  Frames(62);
  EXPECT_FALSE(burst);
  EXPECT_TRUE(game->nowEffects[0].empty());

  Ref<GameObject> gone = game->StartEffect(5, {0, 0, 0});
  // The object is destroyed without the manager being asked, so its list may hold a dead Ref;
  // EndEffect must cope with that and the list must end up empty.
  GameObject::Destroy(gone.Get());
  Frames(1);
  game->EndEffect(5);
  Frames(2);
  EXPECT_TRUE(game->nowEffects[5].empty());
}

TEST_F(InGameManagerStateTest, NoTemplatesOrUnknownNumberMakesNothing) {
  EXPECT_EQ(game->StartEffect(3, {0, 0, 0}), nullptr);
  UseEffectTemplates();
  EXPECT_EQ(game->StartEffect(9, {0, 0, 0}), nullptr);
  // A refused call must not even leave an empty list under its number.
  EXPECT_TRUE(game->nowEffects.empty());
}

TEST_F(InGameManagerStateTest, CoinsShowInTheScreenLabelAndMayGoNegative) {
  GameObject* labelObject = GameObject::Create("CoinText");
  Text* label = labelObject->AddComponent<Text>();
  // Hooks are kept by scene name: the first one finds the coin label, the second runs on
  // RefreshGetItem.
  game->SetScreenHooks(SceneManager::ActiveSceneName(), {[label] { return label; }, nullptr});
  game->GetCoinXmlAndShow();  // first call only finds the label
  EXPECT_EQ(game->coinText.Get(), label);
  EXPECT_EQ(label->text, "");
  const int start = xml->LoadUserCoins(0);
  game->AddCoins(200);
  EXPECT_EQ(label->text, std::to_string(start + 200));
  game->ReduceCoins(start + 500);
  // The starting balance cancels out: start + 200 - (start + 500) = -300.
  EXPECT_EQ(label->text, "-300");
  EXPECT_EQ(xml->LoadUserCoins(0), -300);
  EXPECT_EQ(game->coins, -300);
}

TEST_F(InGameManagerStateTest, AddItemAppendsEvenWhenOwnedAndRefreshReachesOnlyTheActiveScreen) {
  game->AddItem("bg_seq", "3", ItemGetRoot::Store);
  game->AddItem("bg_seq", "3", ItemGetRoot::Store);
  // Two rows for the same item, so code that lists owned items must expect duplicates.
  EXPECT_EQ(xml->SelectHAVE_ITEMBySeq_name("bg_seq").size(), 2u);

  int active = 0;
  int other = 0;
  game->SetScreenHooks(SceneManager::ActiveSceneName(), {nullptr, [&] { ++active; }});
  game->SetScreenHooks("SomeOtherScene", {nullptr, [&] { ++other; }});
  // Only the hook stored under the active scene's name runs; the other stays registered but
  // silent.
  game->RefreshGetItem();
  EXPECT_EQ(active, 1);
  EXPECT_EQ(other, 0);
  game->ClearScreenHooks(SceneManager::ActiveSceneName());
  game->RefreshGetItem();
  EXPECT_EQ(active, 1);
}

}  // namespace
}  // namespace meow
