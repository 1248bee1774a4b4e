/*
 * Checks which web addresses are handed to the system, how a quit is requested, and how the
 * language is chosen from the locale. Address tests swap the real opener for one that records what
 * it gets. Language tests first map single locale strings, then set the environment variables to
 * see which of them decides.
 */
#include "engine/base/Application.h"
#include "engine/base/LogCapture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <vector>

namespace meow {
namespace {

// The recording opener captures this, so TearDown must take it out before the fixture is
// destroyed.
class OpenUrlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Application::SetUrlOpener([this](const std::string& url) {
      opened.push_back(url);
      return true;
    });
  }
  void TearDown() override { Application::SetUrlOpener(nullptr); }

  std::vector<std::string> opened;
};

TEST_F(OpenUrlTest, OpensHttpAndHttps) {
  // The scheme is matched without regard to case, and the address reaches the opener as it was
  // given.
  for (const char* url : {"https://meowdrobe.example/terms", "http://meowdrobe.example",
                          "HTTPS://play.example/store/search?q=pub&c=apps#top"}) {
    EXPECT_TRUE(Application::OpenURL(url)) << url;
  }
  EXPECT_EQ(opened.size(), 3u);
  EXPECT_EQ(opened.front(), "https://meowdrobe.example/terms");
}

TEST_F(OpenUrlTest, RefusesOtherSchemesAndMalformedUrls) {
  // Besides other schemes, these cover a missing host, spaces, control characters, and a dash or
  // space before the scheme.
  for (const char* url : {"file:///etc/passwd", "javascript:alert(1)", "market://details?id=x", "ftp://example.com",
                          "mailto:a@example.com", "httpx://example.com", "https:example.com", "https://",
                          "https:///path", "", "example.com", "https://example.com/a b", "https://example.com/\n--help",
                          "https://example.com/\x7f", "-https://example.com", " https://example.com"}) {
    // A new capture for each address, so an earlier warning cannot satisfy the check.
    LogCapture log;
    EXPECT_FALSE(Application::OpenURL(url)) << url;
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "refused")) << url;
  }
  EXPECT_TRUE(opened.empty());
}

TEST_F(OpenUrlTest, OpenerFailureIsReported) {
  // The address is valid, so the false result can only come from the opener.
  Application::SetUrlOpener([](const std::string&) { return false; });
  EXPECT_FALSE(Application::OpenURL("https://meowdrobe.example"));
}

TEST(Application, QuitSetsTheFlag) {
  Application::Quit();
  EXPECT_TRUE(Application::QuitRequested());
}

TEST(Application, LanguageFromLocale) {
  // The language part is compared whole and without regard to case: "KO_kr" is Korean, but
  // "kok_IN" and "jam" are not Korean or Japanese. Everything not recognised becomes English.
  const std::pair<const char*, const char*> cases[] = {
      {"ko_KR.UTF-8", "Korean"}, {"ko", "Korean"},           {"KO_kr", "Korean"},   {"ja_JP.UTF-8", "Japanese"},
      {"ja", "Japanese"},        {"en_US.UTF-8", "English"}, {"en_GB", "English"},  {"fr_FR.UTF-8", "English"},
      {"C", "English"},          {"POSIX", "English"},       {"kok_IN", "English"}, {"jam", "English"},
      {"", "English"},
  };
  for (const auto& [locale, language] : cases) EXPECT_EQ(Application::LanguageFromLocale(locale), language) << locale;
}

// Sets environment variables for one test and restores them after.
class ScopedEnv {
 public:
  // A null value unsets the variable. The old value is copied into a string because setenv may
  // invalidate the pointer from getenv. Only the pointer to the name is kept, so the name must
  // outlive this object, as a literal does.
  ScopedEnv(const char* variable, const char* value) : name(variable) {
    if (const char* old = std::getenv(variable)) previous = old;
    if (value != nullptr)
      setenv(variable, value, 1);
    else
      unsetenv(name);
  }
  ~ScopedEnv() {
    if (previous)
      setenv(name, previous->c_str(), 1);
    else
      unsetenv(name);
  }
  // A copy would restore the variable a second time when destroyed.
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  const char* name;
  std::optional<std::string> previous;
};

TEST(Application, SystemLanguagePrecedence) {
  struct Case {
    const char* all;
    const char* messages;
    const char* lang;
    const char* language;
  };
  // LC_ALL comes before LC_MESSAGES, and that before LANG. An empty value counts as unset, so the
  // third case falls through to LANG.
  const Case cases[] = {
      {"ja_JP.UTF-8", "ko_KR.UTF-8", "en_US.UTF-8", "Japanese"},
      {nullptr, "ko_KR.UTF-8", "ja_JP.UTF-8", "Korean"},
      {"", "", "ja_JP.UTF-8", "Japanese"},
      {nullptr, nullptr, "de_DE.UTF-8", "English"},
      {nullptr, nullptr, nullptr, "English"},
  };
  for (const Case& c : cases) {
    // All three are set or unset in each case, so the locale of the machine cannot affect the
    // result.
    ScopedEnv all("LC_ALL", c.all);
    ScopedEnv messages("LC_MESSAGES", c.messages);
    ScopedEnv lang("LANG", c.lang);
    EXPECT_EQ(Application::SystemLanguage(), c.language) << (c.lang ? c.lang : "(unset)");
  }
}

}  // namespace
}  // namespace meow
