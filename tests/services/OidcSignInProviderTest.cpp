#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <future>

#include "engine/base/LogCapture.h"
#include "services/LoopbackListener.h"
#include "services/OidcSignInProvider.h"
#include "services/TokenFile.h"
#include "support/NodeServer.h"
#include "support/ScriptedBrowser.h"
#include "support/TempDir.h"

namespace meow {
namespace {

constexpr const char* kClient = "meow-test";
constexpr const char* kAccount = "mina_01";

class OidcSignInProviderTest : public ::testing::Test {
 protected:
  OidcSignInProvider::Options Options(test::ScriptedBrowser& browser, long timeoutSeconds = 60) const {
    OidcSignInProvider::Options options;
    options.flow.issuer = server.Info().value("issuer", "");
    options.flow.clientId = kClient;
    options.flow.timeoutSeconds = 10;
    options.tokenFile = dir.Path() / "signin.json";
    options.signInTimeoutSeconds = timeoutSeconds;
    options.browser = [&browser](const std::string& url) { return browser.Open(url); };
    return options;
  }
  static GoogleSignInResult SignIn(OidcSignInProvider& provider) {
    auto result = std::make_shared<std::promise<GoogleSignInResult>>();
    provider.SignInWithGoogle([result](GoogleSignInResult r) { result->set_value(std::move(r)); });
    return result->get_future().get();
  }

  LogCapture log;
  test::TempDir dir{"meow-oidc"};
  test::NodeServer server{"oidc.js", {kClient, kAccount}};
};

TEST_F(OidcSignInProviderTest, SignsInThroughTheBrowserAndKeepsTheAccount) {
  MEOW_REQUIRE_SERVER(server);
  test::ScriptedBrowser browser(kAccount);
  std::string idToken, refreshToken;
  {
    OidcSignInProvider provider(Options(browser));
    EXPECT_FALSE(provider.CurrentUser());
    const GoogleSignInResult google = SignIn(provider);
    ASSERT_EQ(google.status, SignInStatus::Succeeded) << google.error;
    idToken = google.idToken;
    AuthResult auth;
    provider.SignInWithCredential(google.idToken, [&auth](AuthResult r) { auth = std::move(r); });
    ASSERT_EQ(auth.status, SignInStatus::Succeeded) << auth.error;
    EXPECT_EQ(auth.user->userId, kAccount);
    EXPECT_EQ(auth.user->displayName, "Test Cat");
    EXPECT_EQ(provider.CurrentUser()->userId, kAccount);
  }
  struct stat info {};
  ASSERT_EQ(stat((dir.Path() / "signin.json").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  const std::optional<TokenFile::Account> kept = TokenFile::Load(dir.Path() / "signin.json");
  ASSERT_TRUE(kept);
  EXPECT_EQ(kept->idToken, idToken);
  refreshToken = kept->refreshToken;

  // The next run starts signed in; signing out forgets the account.
  OidcSignInProvider next(Options(browser));
  ASSERT_TRUE(next.CurrentUser());
  EXPECT_EQ(next.CurrentUser()->userId, kAccount);
  next.SignOut();
  EXPECT_FALSE(next.CurrentUser());
  EXPECT_FALSE(std::filesystem::exists(dir.Path() / "signin.json"));

  for (const LogEntry& entry : log.Entries()) {
    EXPECT_EQ(entry.text.find(idToken), std::string::npos) << entry.text;
    if (!refreshToken.empty()) {
      EXPECT_EQ(entry.text.find(refreshToken), std::string::npos) << entry.text;
    }
    EXPECT_EQ(entry.text.find("code="), std::string::npos) << entry.text;
  }
}

TEST_F(OidcSignInProviderTest, AnAnswerWithAnotherStateFails) {
  MEOW_REQUIRE_SERVER(server);
  test::ScriptedBrowser browser(kAccount, "tamper-state");
  OidcSignInProvider provider(Options(browser));
  const GoogleSignInResult google = SignIn(provider);
  EXPECT_EQ(google.status, SignInStatus::Failed);
  EXPECT_NE(google.error.find("state"), std::string::npos) << google.error;
  EXPECT_TRUE(google.idToken.empty());
  EXPECT_FALSE(provider.CurrentUser());
}

TEST_F(OidcSignInProviderTest, AnUnknownAccountNeverSignsIn) {
  MEOW_REQUIRE_SERVER(server);
  test::ScriptedBrowser browser("somebody_else");
  OidcSignInProvider provider(Options(browser, 3));
  const GoogleSignInResult google = SignIn(provider);
  EXPECT_NE(google.status, SignInStatus::Succeeded);
  EXPECT_FALSE(provider.CurrentUser());
}

TEST_F(OidcSignInProviderTest, ASignInNotFinishedInTimeIsCancelled) {
  MEOW_REQUIRE_SERVER(server);
  test::ScriptedBrowser unused(kAccount);
  OidcSignInProvider::Options options = Options(unused, 1);
  options.browser = [](const std::string&) { return true; };  // the player never finishes
  OidcSignInProvider provider(options);
  EXPECT_EQ(SignIn(provider).status, SignInStatus::Cancelled);
}

TEST_F(OidcSignInProviderTest, ACodeTradedWithAnotherVerifierIsRefused) {
  MEOW_REQUIRE_SERVER(server);
  test::ScriptedBrowser browser(kAccount);
  OidcFlow::Config config;
  config.issuer = server.Info().value("issuer", "");
  config.clientId = kClient;
  OidcFlow flow(config);
  std::string why;
  ASSERT_TRUE(flow.Discover(&why)) << why;
  LoopbackListener listener;
  ASSERT_TRUE(listener.Open(&why)) << why;
  OidcFlow::Session session = flow.NewSession(listener.Port());
  browser.Open(flow.AuthorizationUrl(session));
  std::atomic<bool> stop{false};
  const std::optional<std::string> query =
      listener.WaitForCallback(std::chrono::steady_clock::now() + std::chrono::seconds(30), stop);
  ASSERT_TRUE(query);
  std::string code;
  ASSERT_EQ(flow.ReadCallback(*query, session, &code, &why), OidcFlow::Answer::Code) << why;
  session.codeVerifier = "a-verifier-the-issuer-never-saw-0123456789abcdefghijklmnop";
  EXPECT_FALSE(flow.Exchange(code, session, &why));
  EXPECT_NE(why.find("invalid_grant"), std::string::npos) << why;
  EXPECT_EQ(why.find(code), std::string::npos);
}

TEST(OidcFlowTest, DiscoveryOfAnotherIssuerIsRefused) {
  test::NodeServer server("oidc.js", {kClient, kAccount});
  MEOW_REQUIRE_SERVER(server);
  OidcFlow::Config config;
  config.issuer = server.Info().value("issuer", "") + "/";  // the document names the issuer without the slash
  config.clientId = kClient;
  OidcFlow flow(config);
  std::string why;
  EXPECT_FALSE(flow.Discover(&why));
  EXPECT_NE(why.find("another issuer"), std::string::npos) << why;
}

}  // namespace
}  // namespace meow
