/*
 * Checks start-up sign-in, sign-out and account deletion in the cloud manager with scripted
 * providers, so that an outcome can be forced without a network. The fixture installs the provider
 * before it creates the manager, collects the intro alerts and steps frames of 1/60 s. The tests
 * then read the start gate, the user, the provider's call counts and the log. The provider sits in
 * a static slot, so TearDown empties it to keep it from reaching the next test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "cloud/CloudManager.h"
#include "engine/base/LogCapture.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "services/ScriptedSignInProvider.h"
#include "services/UnavailableSignInProvider.h"

namespace meow {
namespace {

class CloudManagerSignInTest : public ::testing::Test {
 protected:
  void TearDown() override { CloudManager::SetSignInProvider(nullptr); }

  void Start(std::shared_ptr<SignInProvider> provider) {
    CloudManager::SetSignInProvider(std::move(provider));
    cloud = GameObject::Create("Services")->AddComponent<CloudManager>();
    cloud->SetIntroAlert([this](const std::string& text) { alerts.push_back(text); });
  }
  // Frames of 1/60 s; returns the frame at which the start gate opened, or -1.
  int FramesUntilCanStart(int limit) {
    for (int i = 0; i < limit; ++i) {
      engine.Step(1.0 / 60);
      // The index counts from zero in each call: 0 means that the gate was open after the first
      // step, and 59 after one second of frames.
      if (cloud->CanStart()) return i;
    }
    return -1;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Step(1.0 / 60);
  }

  LogCapture log;
  Engine engine;
  CloudManager* cloud = nullptr;
  std::vector<std::string> alerts;
};

TEST_F(CloudManagerSignInTest, WithoutSignInClientTheGateOpensAfterTheOneSecondWaitWithoutAlert) {
  Start(std::make_shared<UnavailableSignInProvider>());
  const int frame = FramesUntilCanStart(200);
  EXPECT_GE(frame, 55);  // about one second at 60 frames per second
  EXPECT_LE(frame, 70);
  EXPECT_TRUE(alerts.empty());
  EXPECT_FALSE(cloud->user.has_value());
  EXPECT_TRUE(log.Contains(LogLevel::Info, "진입"));
  EXPECT_TRUE(log.Contains(LogLevel::Info, "New Login"));
  EXPECT_FALSE(log.Contains(LogLevel::Error, ""));
}

TEST_F(CloudManagerSignInTest, ReturningPlayerStartsWithoutPrompt) {
  auto provider = std::make_shared<ScriptedSignInProvider>();
  provider->SetCurrentUser(AuthUser{"abc", "Mina", false});
  Start(provider);
  const int frame = FramesUntilCanStart(200);
  ASSERT_GE(frame, 0);
  // Fewer than five frames shows that a returning player skips the one second wait.
  EXPECT_LT(frame, 5);
  // Two more seconds of frames, longer than the wait before a prompt, so a prompt that came late
  // would still be counted.
  Frames(120);
  EXPECT_EQ(provider->GoogleSignInCount(), 0);
  EXPECT_TRUE(cloud->HasConnectedUser());
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Already Login"));
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Signed in abc"));
}

TEST_F(CloudManagerSignInTest, AnonymousUserIsPromptedAfterAboutOneSecond) {
  auto provider = std::make_shared<ScriptedSignInProvider>();
  provider->SetCurrentUser(AuthUser{"anon", "", true});
  // Set before the manager starts, so that the answer to its first question, the dependency check,
  // is held as well.
  provider->SetHold(true);
  Start(provider);
  Frames(50);
  EXPECT_EQ(provider->GoogleSignInCount(), 0);
  provider->ReleaseHeld();  // the dependency check
  // Twenty frames are a third of a second. A prompt by frame 70 in all shows that the one second
  // wait runs from the start and does not begin anew when the check is answered.
  Frames(20);
  EXPECT_EQ(provider->GoogleSignInCount(), 1);
  EXPECT_FALSE(cloud->HasConnectedUser());  // anonymous: not connected
}

struct OutcomeCase {
  const char* name;
  SignInStatus google;
  SignInStatus backend;
  const char* alert;  // localised text reaching the intro alert, or null
  bool connected;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name instead of the raw
// bytes of the struct, so it has to stay in the namespace of OutcomeCase.
void PrintTo(const OutcomeCase& c, std::ostream* out) { *out << c.name; }

class SignInOutcomeTest : public CloudManagerSignInTest, public ::testing::WithParamInterface<OutcomeCase> {};

TEST_P(SignInOutcomeTest, GateOpensAndTheRightMessageShows) {
  const OutcomeCase& c = GetParam();
  auto provider = std::make_shared<ScriptedSignInProvider>();
  provider->SetGoogleOutcome(c.google);
  provider->SetBackendOutcome(c.backend);
  Start(provider);
  // The gate is expected to open for failed and cancelled sign-ins too; what differs is the alert
  // and the connected state.
  ASSERT_GE(FramesUntilCanStart(200), 0);
  // Half a second more, so that an alert or a user arriving just after the gate opened is seen.
  Frames(30);
  EXPECT_EQ(cloud->HasConnectedUser(), c.connected);
  if (c.alert) {
    // Comparing the whole list also catches a message that is shown twice.
    EXPECT_EQ(alerts, std::vector<std::string>{c.alert});
  } else {
    EXPECT_TRUE(alerts.empty());
  }
  EXPECT_EQ(provider->ConfiguredClientId(), "");  // the settings of this build carry no client id
}

// A sign-in has two steps, the Google prompt and then the backend. Either one can stop it, and the
// message depends on whether that step was cancelled or failed, not on which step it was. For
// example, PromptCancelled and BackendCancelled both expect Texts.GoogleCanceled.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, SignInOutcomeTest,
    ::testing::Values(
        OutcomeCase{"Succeeded", SignInStatus::Succeeded, SignInStatus::Succeeded, nullptr, true},
        OutcomeCase{"PromptCancelled", SignInStatus::Cancelled, SignInStatus::Succeeded, "Texts.GoogleCanceled", false},
        OutcomeCase{"PromptFailed", SignInStatus::Failed, SignInStatus::Succeeded, "Texts.GoogleFailed", false},
        OutcomeCase{"BackendCancelled", SignInStatus::Succeeded, SignInStatus::Cancelled, "Texts.GoogleCanceled", false},
        OutcomeCase{"BackendFailed", SignInStatus::Succeeded, SignInStatus::Failed, "Texts.GoogleFailed", false}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(CloudManagerSignInTest, SuccessfulSignInIsLoggedWithNameAndId) {
  auto provider = std::make_shared<ScriptedSignInProvider>();
  provider->SetUserOnSignIn(AuthUser{"u-42", "Nabi", false});
  Start(provider);
  ASSERT_GE(FramesUntilCanStart(200), 0);
  Frames(5);
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Google User signed in successfully: Nabi (u-42)"));
  EXPECT_TRUE(cloud->signedIn);
  ASSERT_TRUE(cloud->user.has_value());
  EXPECT_EQ(cloud->user->userId, "u-42");
}

TEST_F(CloudManagerSignInTest, SlowPromptHoldsTheGateUntilItAnswersOnAnotherThread) {
  auto provider = std::make_shared<ScriptedSignInProvider>();
  Start(provider);
  // Holding starts before the first frame is stepped, so the dependency check asked in the next
  // two frames is held and can be released on its own.
  provider->SetHold(true);
  Frames(2);
  provider->ReleaseHeld();  // dependency check answered
  // Five seconds of frames pass with the prompt unanswered. The result -1 means that the gate did
  // not open in any of them.
  EXPECT_EQ(FramesUntilCanStart(300), -1);
  EXPECT_EQ(provider->GoogleSignInCount(), 1);
  // Holding is switched off first, so that a step following the prompt is answered without another
  // release.
  provider->SetHold(false);
  std::thread sdk([&] { provider->ReleaseHeld(); });
  // Joined before the next frame is stepped, so the answer has been given in full by then and the
  // test thread does not race with it.
  sdk.join();
  EXPECT_GE(FramesUntilCanStart(10), 0);
  Frames(5);
  EXPECT_TRUE(cloud->HasConnectedUser());
}

TEST_F(CloudManagerSignInTest, SignOutAndDeleteClearTheUser) {
  auto provider = std::make_shared<ScriptedSignInProvider>();
  provider->SetCurrentUser(AuthUser{"abc", "Mina", false});
  Start(provider);
  Frames(3);
  ASSERT_TRUE(cloud->user.has_value());
  cloud->SignOut();
  Frames(2);
  EXPECT_FALSE(cloud->user.has_value());
  EXPECT_FALSE(cloud->signedIn);
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Signed out abc"));
  cloud->UserDelete();  // nobody signed in: nothing asked
  EXPECT_EQ(provider->DeleteCount(), 0);

  provider->SetCurrentUser(AuthUser{"def", "Koko", false});
  // The new user is set in the provider first and then announced, since the manager is told of the
  // change by this event.
  provider->RaiseAuthStateChanged();
  Frames(2);
  ASSERT_TRUE(cloud->user.has_value());
  cloud->UserDelete();
  Frames(2);
  EXPECT_EQ(provider->DeleteCount(), 1);
  EXPECT_FALSE(cloud->user.has_value());
}

TEST_F(CloudManagerSignInTest, SecondInstanceDestroysItself) {
  Start(std::make_shared<UnavailableSignInProvider>());
  GameObject* other = GameObject::Create("Other");
  other->AddComponent<CloudManager>();
  // One frame is enough for the second manager to remove its whole game object, while the first
  // one stays the shared instance.
  Frames(1);
  EXPECT_EQ(CloudManager::Instance, cloud);
  EXPECT_EQ(GameObject::Find("Other"), nullptr);
}

}  // namespace
}  // namespace meow
