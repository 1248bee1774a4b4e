/*
 * Runs the start-up sign-in of the cloud manager against a test OpenID issuer served by a Node
 * script, with a scripted browser in place of a person. The fixture installs a provider that notes
 * the frame of the prompt, creates the manager and steps frames until the start gate opens. One
 * test expects a connected user, a token file and a log free of tokens and codes; the other upsets
 * the state value and expects one alert and no token file.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "cloud/CloudManager.h"
#include "engine/base/LogCapture.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "services/OidcSignInProvider.h"
#include "support/NodeServer.h"
#include "support/ScriptedBrowser.h"
#include "support/TempDir.h"

namespace meow {
namespace {

constexpr const char* kClient = "meow-test";
constexpr const char* kAccount = "mina_01";

// The OpenID provider, noting the frame at which the account prompt starts.
class PromptRecordingProvider : public OidcSignInProvider {
 public:
  // Both references point at counters of the fixture. TearDown takes the provider out of
  // CloudManager before those members are destroyed.
  PromptRecordingProvider(Options options, const int& frame, int& promptedAt)
      : OidcSignInProvider(std::move(options)), frame_(frame), promptedAt_(promptedAt) {}
  void SignInWithGoogle(std::function<void(GoogleSignInResult)> done) override {
    promptedAt_ = frame_;
    OidcSignInProvider::SignInWithGoogle(std::move(done));
  }

 private:
  const int& frame_;
  int& promptedAt_;
};

// The start-up sign-in of the cloud manager against the test issuer.
class CloudManagerOidcTest : public ::testing::Test {
 protected:
  void TearDown() override { CloudManager::SetSignInProvider(nullptr); }

  void Start(test::ScriptedBrowser& browser) {
    OidcSignInProvider::Options options;
    options.flow.issuer = server.Info().value("issuer", "");
    options.flow.clientId = kClient;
    options.flow.timeoutSeconds = 10;
    options.tokenFile = dir.Path() / "signin-tokens.json";
    options.signInTimeoutSeconds = 30;
    // The browser is captured by reference, so it has to outlive the sign-in that opens it.
    options.browser = [&browser](const std::string& url) { return browser.Open(url); };
    CloudManager::SetSignInProvider(std::make_shared<PromptRecordingProvider>(std::move(options), frame, promptedAtFrame));
    cloud = GameObject::Create("Services")->AddComponent<CloudManager>();
    cloud->SetIntroAlert([this](const std::string& text) { alerts.push_back(text); });
  }
  // Frames until the start gate opens and a further half second, sleeping a
  // little between frames while the sign-in works in the background.
  bool RunUntilCanStart() {
    // The first 50 frames run without sleeping, as the prompt is not due before then. The other
    // 2950 sleep 5 ms each, so the loop gives up after about 15 seconds of real time.
    for (int i = 0; i < 3000 && !cloud->CanStart(); ++i) Frame();
    for (int i = 0; i < 30; ++i) Frame();
    return cloud->CanStart();
  }
  void Frame() {
    engine.Step(1.0 / 60);
    ++frame;
    if (frame > 50) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }

  LogCapture log;
  Engine engine;
  test::TempDir dir{"meow-oidc"};
  test::NodeServer server{"oidc.js", {kClient, kAccount}};
  CloudManager* cloud = nullptr;
  std::vector<std::string> alerts;
  int frame = 0;
  // Stays -1 when no prompt came, which fails the lower bound of 55 in the test.
  int promptedAtFrame = -1;
};

TEST_F(CloudManagerOidcTest, TheStartPromptsAfterAboutOneSecondAndSignsIn) {
  MEOW_REQUIRE_SERVER(server);
  test::ScriptedBrowser browser(kAccount);
  Start(browser);
  ASSERT_TRUE(RunUntilCanStart());
  EXPECT_GE(promptedAtFrame, 55);  // about one second at 60 frames per second
  EXPECT_LE(promptedAtFrame, 70);
  ASSERT_TRUE(cloud->HasConnectedUser());
  EXPECT_EQ(cloud->user->userId, kAccount);
  EXPECT_TRUE(alerts.empty());
  EXPECT_TRUE(log.Contains(LogLevel::Info, std::string("Signed in ") + kAccount));
  EXPECT_TRUE(std::filesystem::exists(dir.Path() / "signin-tokens.json"));
  for (const LogEntry& entry : log.Entries()) {
    // The header of a JWT is base64 of JSON that starts with a brace and a quote, and those always
    // encode to eyJ.
    EXPECT_EQ(entry.text.find("eyJ"), std::string::npos) << entry.text;  // no JWT
    EXPECT_EQ(entry.text.find("code="), std::string::npos) << entry.text;
  }
}

TEST_F(CloudManagerOidcTest, AWrongStateEndsInTheSignInFailureAlert) {
  MEOW_REQUIRE_SERVER(server);
  // In the OpenID code flow the state ties the browser's answer to the request that was sent, so
  // an answer with another state must not sign anyone in. The gate still has to open, because a
  // failed sign-in may not lock the player out.
  test::ScriptedBrowser browser(kAccount, "tamper-state");
  Start(browser);
  ASSERT_TRUE(RunUntilCanStart());
  EXPECT_FALSE(cloud->HasConnectedUser());
  EXPECT_EQ(alerts, std::vector<std::string>{"Texts.GoogleFailed"});
  EXPECT_FALSE(std::filesystem::exists(dir.Path() / "signin-tokens.json"));
}

}  // namespace
}  // namespace meow
