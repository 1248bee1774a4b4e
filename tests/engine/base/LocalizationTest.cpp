/*
 * Loads a small CSV sheet into Localization and checks lookups by key and language, the fallback
 * to English and then to the key itself, and what a second load does to the table. Table and
 * language are static and shared by the tests, so the fixture sets both before each one. Get
 * returns text with its {0} items still in place, and CompositeFormat fills them afterwards.
 */
#include "engine/base/CompositeFormat.h"
#include "engine/base/Localization.h"
#include "engine/base/LogCapture.h"

#include <gtest/gtest.h>

namespace meow {
namespace {

// The byte order mark comes before the header, so the first cell has to be read as "key" without
// it. Short.Row has fewer cells than the header, which counts the same as having empty ones.
constexpr std::string_view sheet =
    "\xEF\xBB\xBF"
    "key,Korean,English,Japanese\r\n"
    "Texts.Exit,게임을 종료하시겠습니까?,Quit the game?,ゲームを終了しますか？\r\n"
    "Making.SaveQ,\"저장할까요?{0}(나가기)\",\"Save?{0}(exit)\",\"保存しますか？{0}\"\r\n"
    "Scene.Main.CanNotCreate,\"최대 {0}개\",\"Up to {0}, \"\"max\"\"\",\r\n"
    "Only.Korean,한국어만,,\r\n"
    "Short.Row,짧은\r\n";

class LocalizationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Localization::LoadSheet(sheet));
    Localization::SetLanguage("English");
  }
  // Puts back only the language; the loaded table stays until another sheet replaces it.
  void TearDown() override { Localization::SetLanguage("English"); }
};

struct LookupCase {
  const char* language;
  const char* key;
  const char* text;
  bool warns;
};

TEST_F(LocalizationTest, LookupWithFallback) {
  const LookupCase cases[] = {
      {"Korean", "Texts.Exit", "게임을 종료하시겠습니까?", false},
      {"English", "Texts.Exit", "Quit the game?", false},
      {"Japanese", "Texts.Exit", "ゲームを終了しますか？", false},
      {"Japanese", "Scene.Main.CanNotCreate", "Up to {0}, \"max\"", true},  // empty cell -> English
      {"Japanese", "Short.Row", "Short.Row", true},                         // no English either -> key
      {"English", "Only.Korean", "Only.Korean", true},
      {"Korean", "Only.Korean", "한국어만", false},
      {"Korean", "No.Such.Key", "No.Such.Key", true},
      {"French", "Texts.Exit", "Quit the game?", true},  // language without a column
  };
  for (const LookupCase& c : cases) {
    // Set before the capture starts, so the warning expected for French has to come from Get and
    // not from SetLanguage.
    Localization::SetLanguage(c.language);
    LogCapture log;
    EXPECT_EQ(Localization::Get(c.key), c.text) << c.language << " " << c.key;
    EXPECT_EQ(log.Contains(LogLevel::Warning, c.key), c.warns) << c.language << " " << c.key;
  }
}

TEST_F(LocalizationTest, HasAndLanguage) {
  EXPECT_TRUE(Localization::Has("Texts.Exit"));
  // English is current and has no text in this row: Has asks whether the key exists, not whether
  // it can be shown.
  EXPECT_TRUE(Localization::Has("Short.Row"));
  EXPECT_FALSE(Localization::Has("texts.exit"));
  Localization::SetLanguage("Japanese");
  EXPECT_EQ(Localization::Language(), "Japanese");
}

TEST_F(LocalizationTest, LocalisedTextIsFormatted) {
  Localization::SetLanguage("Korean");
  EXPECT_EQ(CompositeFormat(Localization::Get("Making.SaveQ"), {"\n"}), "저장할까요?\n(나가기)");
  EXPECT_EQ(CompositeFormat(Localization::Get("Scene.Main.CanNotCreate"), {10}), "최대 10개");
}

TEST_F(LocalizationTest, BadSheetKeepsOldTable) {
  // The second sheet is valid CSV with a wrong first header cell, and its English text for
  // Texts.Exit is "b". A load that changed the table before checking the header would show up in
  // the Get below.
  for (const std::string_view bad : {
           std::string_view(""),
           std::string_view("name,Korean,English\nTexts.Exit,a,b\n"),
           std::string_view("key,Korean,English\nTexts.Exit,\"open\n"),
       }) {
    LogCapture log;
    EXPECT_FALSE(Localization::LoadSheet(bad)) << bad;
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Localization"));
    EXPECT_EQ(Localization::Get("Texts.Exit"), "Quit the game?");
  }
}

TEST_F(LocalizationTest, ColumnsFollowTheHeaderAndLaterDuplicateWins) {
  LogCapture log;
  // Japanese stands before English here, so columns must be found by header name. The blank line
  // and the row with an empty key add no entry, and the load replaces the old table instead of
  // merging into it.
  ASSERT_TRUE(Localization::LoadSheet("key,Japanese,English\nA,あ,a\nA,い,b\n\n,orphan,x\n"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "duplicate"));
  EXPECT_EQ(Localization::Get("A"), "b");
  Localization::SetLanguage("Japanese");
  EXPECT_EQ(Localization::Get("A"), "い");
  EXPECT_FALSE(Localization::Has(""));
  EXPECT_FALSE(Localization::Has("Texts.Exit"));
}

}  // namespace
}  // namespace meow
