#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>

#include "MakingScreenWorld.h"
#include "cloud/CloudManager.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Text.h"
#include "game/CloudView.h"
#include "services/ScriptedSignInProvider.h"
#include "support/TextFile.h"
#include "ui/AlertView.h"

namespace meow {
namespace {

namespace fs = std::filesystem;

// On the making screen: save to the cloud, spend coins, restore; after the
// loading screen the making screen is back and its coin label shows the
// balance of the cloud copy. The store is whatever the settings give: with
// none, the local folder in the data folder.
TEST(CloudRestoreFlowTest, TheCoinLabelShowsTheCloudBalanceAfterTheLoadingScreen) {
  test::MakingScreenWorld world;
  fs::copy_file(fs::path(MEOW_SOURCE_DIR) / "assets/scenes/LoadingScene.xml",
                world.Root() / "assets/scenes/LoadingScene.xml");
  auto provider = std::make_shared<ScriptedSignInProvider>();
  provider->SetCurrentUser(AuthUser{"abc", "Mina", false});
  CloudManager::SetSignInProvider(provider);
  CloudManager::SetObjectStore(nullptr);
  world.Find("Services")->AddComponent<CloudManager>();
  world.OpenScreen();
  Text* coinLabel = world.Find("Canvas/SafeArea/CoinCounter/CoinText")->GetComponent<Text>();
  const auto frames = [&world](int n) {
    for (int i = 0; i < n; ++i) {
      world.Frames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  };
  // The store works on its own thread: frames until `done`, at most about ten seconds.
  const auto framesUntil = [&frames](const std::function<bool()>& done) {
    for (int i = 0; i < 5000 && !done(); ++i) frames(1);
  };

  world.Game().AddCoins(120);
  frames(5);
  const std::string cloudBalance = coinLabel->text;
  CloudView* view = CloudView::Open(true);
  ASSERT_TRUE(view);
  frames(30);
  view->OnCloudSLButtonClick();
  framesUntil([view] { return view->alertView->thisText->text == "Saved to the cloud!"; });
  ASSERT_EQ(view->alertView->thisText->text, "Saved to the cloud!");
  EXPECT_TRUE(fs::exists(world.Root() / "data/CloudSave/UserData/abc/manifest.json"));
  view->alertView->OnDismissButtonClick();
  frames(30);

  world.Game().ReduceCoins(100);
  frames(5);
  ASSERT_NE(coinLabel->text, cloudBalance);
  CloudView::Open(false);
  frames(30);
  view->OnCloudSLButtonClick();
  frames(30);
  view->alertView->OnPressOKButton();
  framesUntil([] { return SceneManager::ActiveSceneName() == "LoadingScene"; });
  ASSERT_EQ(SceneManager::ActiveSceneName(), "LoadingScene");
  frames(6 * 60);
  ASSERT_EQ(SceneManager::ActiveSceneName(), "MakingScene");
  frames(5);
  Text* shown = world.Find("Canvas/SafeArea/CoinCounter/CoinText")->GetComponent<Text>();
  EXPECT_EQ(shown->text, cloudBalance);
  CloudManager::SetSignInProvider(nullptr);
}

}  // namespace
}  // namespace meow
