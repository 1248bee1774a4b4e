/*
 * Runs the cloud popup through saving, restoring and signing in, and checks its texts, its alert,
 * its touch blocker and the active scene. The fixture sets up paths, components and two empty
 * scenes; Start then loads the player data and hands the account and the object store to
 * CloudManager. A test chooses its outcome by what it sets before Start: the user, the sign-in
 * result or another store. The store works on its own thread, so results are awaited by stepping
 * frames until the alert shows the expected text.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>

#include "../services/S3TestConfig.h"
#include "audio/AudioComponents.h"
#include "cloud/CloudManager.h"
#include "data/XMLManager.h"
#include "engine/base/Paths.h"
#include "engine/base/Preferences.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/layout/EngineSystems.h"
#include "game/CloudView.h"
#include "game/GameComponents.h"
#include "services/LocalFolderStore.h"
#include "services/S3ObjectStore.h"
#include "services/ScriptedSignInProvider.h"
#include "support/NodeServer.h"
#include "support/TempDir.h"
#include "support/TextFile.h"
#include "ui/AlertView.h"
#include "ui/UiKitComponents.h"

namespace meow {
namespace {

namespace fs = std::filesystem;

// The cloud popup made from its prefab on a screen of its own, over a
// started data store, a local-folder store and a scripted account.
class CloudViewTest : public ::testing::Test {
 protected:
  CloudViewTest() {
    // The paths are set first, so that whatever is installed or loaded below already looks in the
    // built assets and in this test's own folder.
    Paths::SetAssetsPath(fs::path(MEOW_BINARY_DIR) / "assets");
    Paths::SetPersistentDataPath(dir.Path() / "data");
    Preferences::DeleteAll();
    EngineSystems::Install(engine);
    RegisterUiKitComponents();
    RegisterAudioComponents();
    RegisterGameComponents();
    SceneManager::RegisterScene("CloudTestScene", [](Scene&) { return true; });
    // A restore ends by switching to this scene, so it has to be registered; the loader has
    // nothing to build and just reports success.
    SceneManager::RegisterScene("LoadingScene", [](Scene&) { return true; });
    SceneManager::LoadSceneImmediate("CloudTestScene");
  }
  ~CloudViewTest() override {
    // CloudManager holds both statically, past the life of a fixture. They are taken back here
    // while the engine and the temporary folder still exist, so the next test starts without them.
    CloudManager::SetSignInProvider(nullptr);
    CloudManager::SetObjectStore(nullptr);
  }

  // Call it once per test, after changes to provider or store, since both are handed over here. It
  // returns void because the ASSERT macros need that.
  void Start(std::optional<AuthUser> user) {
    xml = GameObject::Create("XMLManager")->AddComponent<XMLManager>();
    xml->ReadIsNew();
    xml->GetAllPath();
    ASSERT_TRUE(xml->LoadXml());
    provider->SetCurrentUser(std::move(user));
    CloudManager::SetSignInProvider(provider);
    CloudManager::SetObjectStore(store);
    // The component comes last, so the player data, the account and the store are in place when it
    // starts.
    GameObject::Create("Services")->AddComponent<CloudManager>();
    Frames(3);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      engine.Step(1.0 / 60);
      // The engine's time moves by a fixed 1/60 s, but the store's thread needs real time to get
      // its work done.
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  // Frames until `done` holds (the store works on its own thread); at most
  // about ten seconds.
  void FramesUntil(const std::function<bool()>& done) {
    for (int i = 0; i < 5000 && !done(); ++i) Frames(1);
  }
  std::string AlertText(CloudView& view) { return view.alertView->thisText->text; }
  bool AlertOpen(CloudView& view) { return view.alertView->IsOpen(); }

  // Declared first because the store's path is built from it, and so destroyed last, after the
  // engine and the store that use the folder.
  test::TempDir dir{"meow-cloudview"};
  Engine engine;
  XMLManager* xml = nullptr;
  std::shared_ptr<ScriptedSignInProvider> provider = std::make_shared<ScriptedSignInProvider>();
  std::shared_ptr<ObjectStore> store = std::make_shared<LocalFolderStore>(dir.Path() / "cloud");
};

TEST_F(CloudViewTest, SaveThenRestoreOpensTheLoadingScreenAfterTheFilesAreIn) {
  Start(AuthUser{"abc", "Mina", false});
  CloudView* view = CloudView::Open(true);
  ASSERT_TRUE(view);
  EXPECT_TRUE(view->goCloudPanel->ActiveSelf());
  EXPECT_EQ(view->isConnectText->text, "ON");
  EXPECT_TRUE(view->okButton->interactable);
  EXPECT_EQ(view->infoText->text, "Setting.Cloud.SaveQ");
  EXPECT_EQ(view->connectButtonText->text, "Setting.Cloud.Connect");
  view->OnCloudSLButtonClick();
  FramesUntil([&] { return AlertText(*view) == "Setting.Cloud.Saved"; });
  EXPECT_EQ(AlertText(*view), "Setting.Cloud.Saved");
  EXPECT_FALSE(view->goCloudPanel->ActiveSelf());
  EXPECT_FALSE(view->dontTouch->ActiveSelf());
  // The user's id is part of the path, so "abc" shows that the save went to the signed-in account.
  ASSERT_TRUE(fs::exists(dir.Path() / "cloud/UserData/abc/manifest.json"));
  const std::string saved = test::ReadText(xml->userDataPath);
  view->alertView->OnDismissButtonClick();
  Frames(30);

  // The closing tag is cut off and put back after a comment, so the file stays well-formed but
  // differs from the saved one. Without a difference the comparison at the end would prove
  // nothing.
  test::WriteText(xml->userDataPath, saved.substr(0, saved.rfind('<')) + "<!-- later --></User>");
  EXPECT_EQ(CloudView::Open(false), view);  // the same popup again
  view->OnCloudSLButtonClick();
  Frames(30);
  EXPECT_EQ(AlertText(*view), "Setting.Cloud.AllRemoved");
  view->alertView->OnPressOKButton();
  FramesUntil([] { return SceneManager::ActiveSceneName() == "LoadingScene"; });
  // The wait ends with the first frame that finds the new scene active, so the restored file must
  // already be in place by then.
  EXPECT_EQ(test::ReadText(xml->userDataPath), saved);
  EXPECT_EQ(SceneManager::ActiveSceneName(), "LoadingScene");
}

TEST_F(CloudViewTest, TheBackKeyClosesTheAlertThenThePopupButNotARunningSave) {
  Start(AuthUser{"abc", "Mina", false});
  EXPECT_FALSE(CloudView::DismissOpen());  // no popup yet
  CloudView* view = CloudView::Open(false);
  ASSERT_TRUE(view);
  view->OnCloudSLButtonClick();  // the "all replaced" question
  Frames(30);
  ASSERT_TRUE(AlertOpen(*view));
  // True means the key was used up. The alert goes first and the panel under it stays; the second
  // press closes the panel, and the third finds nothing and returns false.
  EXPECT_TRUE(CloudView::DismissOpen());
  Frames(30);
  EXPECT_FALSE(AlertOpen(*view));
  EXPECT_TRUE(view->goCloudPanel->ActiveSelf());
  EXPECT_TRUE(CloudView::DismissOpen());
  EXPECT_FALSE(view->goCloudPanel->ActiveSelf());
  EXPECT_FALSE(CloudView::DismissOpen());

  CloudView::Open(true);
  view->OnCloudSLButtonClick();  // the save runs behind the blocker
  // No frame has run since the click, so the blocker must come up within the click itself.
  ASSERT_TRUE(view->dontTouch->ActiveSelf());
  // The key is used up here too, but nothing closes: the running save has to reach its own result.
  EXPECT_TRUE(CloudView::DismissOpen());
  EXPECT_TRUE(view->goCloudPanel->ActiveSelf());
  FramesUntil([&] { return AlertText(*view) == "Setting.Cloud.Saved"; });
  EXPECT_EQ(AlertText(*view), "Setting.Cloud.Saved");
}

TEST_F(CloudViewTest, ASaveTheServerDeniesShowsTheSaveFailure) {
  test::TempDir serverFolder("meow-s3");
  test::NodeServer server("s3.js", {serverFolder.Path().string(), test::kS3Bucket});
  MEOW_REQUIRE_SERVER(server);
  // Replaces the fixture's folder store before Start passes it on. The server turns down requests
  // made with this secret, so the save fails at the store and not in the popup.
  store = std::make_shared<S3ObjectStore>(test::S3TestConfig(server, "not-the-secret"));
  Start(AuthUser{"abc", "Mina", false});
  CloudView* view = CloudView::Open(true);
  ASSERT_TRUE(view);
  view->OnCloudSLButtonClick();
  FramesUntil([&] { return AlertText(*view) == "Setting.Cloud.SaveFail"; });
  EXPECT_EQ(AlertText(*view), "Setting.Cloud.SaveFail");
  EXPECT_TRUE(AlertOpen(*view));
  EXPECT_FALSE(view->dontTouch->ActiveSelf());
}

TEST_F(CloudViewTest, AFailedRestoreAlertsAndStaysOnTheScreen) {
  Start(AuthUser{"abc", "Mina", false});
  CloudView* view = CloudView::Open(false);
  ASSERT_TRUE(view);
  // Nothing has been saved to the new cloud folder, so the restore must fail; this copy shows
  // afterwards that the player's file was left alone.
  const std::string before = test::ReadText(xml->userDataPath);
  view->OnCloudSLButtonClick();
  Frames(30);
  view->alertView->OnPressOKButton();
  FramesUntil([&] { return AlertText(*view) == "Setting.Cloud.LoadFail"; });
  EXPECT_EQ(AlertText(*view), "Setting.Cloud.LoadFail");
  EXPECT_TRUE(AlertOpen(*view));
  EXPECT_FALSE(view->dontTouch->ActiveSelf());
  EXPECT_EQ(SceneManager::ActiveSceneName(), "CloudTestScene");
  EXPECT_EQ(test::ReadText(xml->userDataPath), before);
}

TEST_F(CloudViewTest, WithoutAnAccountOkIsOffAndACancelledSignInAlertsOnThisScreen) {
  // Set before Start, because the start may show a sign-in prompt of its own and would use this
  // outcome too.
  provider->SetGoogleOutcome(SignInStatus::Cancelled);
  Start(std::nullopt);
  CloudView* view = CloudView::Open(true);
  ASSERT_TRUE(view);
  EXPECT_EQ(view->isConnectText->text, "OFF");
  EXPECT_FALSE(view->okButton->interactable);
  // The direct call goes past the button's disabled state, so the handler itself has to refuse.
  view->OnCloudSLButtonClick();  // ignored while not connected
  Frames(30);
  EXPECT_FALSE(AlertOpen(*view));
  const int promptsBefore = provider->GoogleSignInCount();  // the start's own prompt may come in between
  view->OnGoogleConnectClick();
  Frames(20);
  EXPECT_EQ(provider->GoogleSignInCount(), promptsBefore + 1);
  EXPECT_TRUE(AlertOpen(*view));
  EXPECT_EQ(AlertText(*view), "Texts.GoogleCanceled");
  EXPECT_EQ(view->isConnectText->text, "OFF");
}

}  // namespace
}  // namespace meow
