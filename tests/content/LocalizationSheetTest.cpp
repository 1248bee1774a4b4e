/*
 * Checks the packaged localization sheet from three sides. Its shape is tested on the raw CSV
 * records, its texts through a map from key to record, and its use by loading it into the engine's
 * Localization and fetching a few keys. In each record field 0 is the key and fields 1 to 3 are
 * Korean, English and Japanese, which is why the language loops run from 1 to 3.
 */
#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <set>
#include <string>

#include "ContentAssets.h"
#include "data/StringInfo.h"
#include "engine/base/Localization.h"

namespace meow {
namespace {

// Maps each key to its whole record, key included, so a language number can be used directly as an
// index. A missing file is reported and gives an empty map.
std::map<std::string, std::vector<std::string>> Sheet() {
  auto text = ContentAssets::Text(ContentAssets::Root() / "localization/Localization.csv");
  EXPECT_TRUE(text);
  auto records = ContentAssets::ParseCsv(text.value_or(""));
  std::map<std::string, std::vector<std::string>> rows;
  for (std::size_t i = 1; i < records.size(); ++i) {
    // The first row of a repeated key is kept and the repeat is reported.
    EXPECT_TRUE(rows.emplace(records[i][0], records[i]).second) << "key twice: " << records[i][0];
  }
  return rows;
}

TEST(LocalizationSheet, HeaderNamesTheThreeLanguages) {
  auto text = ContentAssets::Text(ContentAssets::Root() / "localization/Localization.csv");
  ASSERT_TRUE(text);
  auto records = ContentAssets::ParseCsv(*text);
  ASSERT_FALSE(records.empty());
  EXPECT_EQ(records[0], (std::vector<std::string>{"key", "Korean", "English", "Japanese"}));
  // The other tests index fields 1 to 3 without checking the length, so they count on four fields
  // per row.
  for (std::size_t i = 1; i < records.size(); ++i) EXPECT_EQ(records[i].size(), 4u) << "row " << i;
}

TEST(LocalizationSheet, EveryKeyTheGameUsesHasThreeTexts) {
  const auto rows = Sheet();
  std::vector<std::string_view> keys = {
      StringInfo::defaultText, StringInfo::Yes, StringInfo::No, StringInfo::Check, StringInfo::QuitGame,
      StringInfo::COIN, StringInfo::ITEM, StringInfo::GET_IT, StringInfo::ADLoadAd, StringInfo::Cash,
      StringInfo::StartWheelButton, StringInfo::WheelADInfo, StringInfo::MakSave_Q, StringInfo::MakClearInfo,
      StringInfo::MainClearInfo, StringInfo::DontMoreObj, StringInfo::RequestReviewGooglePlay,
      StringInfo::SLSelSlotInfo, StringInfo::SLCoverInfo, StringInfo::SLSaveInfo, StringInfo::SLLoadInfo,
      StringInfo::SLSaveAl, StringInfo::SLLoadAl, StringInfo::SLEmpty, StringInfo::NameChar, StringInfo::CreSlot,
      StringInfo::DelChar, StringInfo::ModifyChar, StringInfo::DelSlot, StringInfo::CapPermissionInfo,
      StringInfo::CapPath, StringInfo::SetLocalButton1, StringInfo::SetPush, StringInfo::NSetPush,
      StringInfo::SetCloudSave, StringInfo::SetCloudSaveFail, StringInfo::SetCloudLoadFail, StringInfo::CloudSaveText,
      StringInfo::CloudLoadText, StringInfo::CloudMsg, StringInfo::LoginCanceled, StringInfo::LoginFaulted,
      StringInfo::COMMING_SOON, StringInfo::REWARD, StringInfo::NIsOnInfo, StringInfo::IsOnInfo,
      StringInfo::BounsStage, StringInfo::ReqInfo, StringInfo::ColGetPopup, StringInfo::ColAllClGetPopup,
      StringInfo::ColText1, StringInfo::ColText2};
  // The button and bundle names are arrays of keys, so they are appended one by one to the single
  // keys above.
  for (std::string_view k : StringInfo::SettingButtons) keys.push_back(k);
  for (std::string_view k : StringInfo::Bundle_Name) keys.push_back(k);
  for (std::string_view key : keys) {
    auto it = rows.find(std::string(key));
    // Has to end the test on a missing key, because the iterator is read on the next line.
    ASSERT_NE(it, rows.end()) << "missing key " << key;
    for (std::size_t lang = 1; lang <= 3; ++lang) EXPECT_FALSE(it->second[lang].empty()) << key << " language " << lang;
  }
}

TEST(LocalizationSheet, EveryRowIsTranslatedWithTheSamePlaceholders) {
  // Matches a number in braces with an optional format, such as {0} or {1:N0}, but not a word such
  // as {name}.
  const std::regex placeholder(R"(\{\d+(:[A-Za-z0-9]+)?\})");
  for (const auto& [key, row] : Sheet()) {
    // A multiset ignores order but counts repeats. A translation may put {1} before {0}, yet using
    // {0} twice where Korean has it once is an error.
    std::multiset<std::string> expected;
    for (std::size_t lang = 1; lang <= 3; ++lang) {
      EXPECT_FALSE(row[lang].empty()) << key << " language " << lang;
      std::multiset<std::string> found;
      for (std::sregex_iterator it(row[lang].begin(), row[lang].end(), placeholder), end; it != end; ++it)
        found.insert(it->str());
      // Korean comes first and sets the standard, so its own comparison passes and the other two
      // are measured against it.
      if (lang == 1) expected = found;
      EXPECT_EQ(found, expected) << key << " language " << lang;
    }
    // Korean, English and Japanese texts are written separately, not copied
    if (row[2].size() > 3) {
      // Reached only when the English text is longer than three bytes, so a short one such as OK
      // may be identical.
      EXPECT_NE(row[1], row[2]) << key;
    }
  }
}

// The sheet has to be loaded before texts are fetched. The chosen language is shared state and
// stays English afterwards.
TEST(LocalizationSheet, TheEngineReadsTheSheet) {
  auto text = ContentAssets::Text(ContentAssets::Root() / "localization/Localization.csv");
  ASSERT_TRUE(text);
  ASSERT_TRUE(Localization::LoadSheet(*text));
  Localization::SetLanguage("Japanese");
  EXPECT_EQ(Localization::Get("Texts.YES"), "はい");
  Localization::SetLanguage("Korean");
  // Checks only that the placeholder survives loading, not the wording around it.
  EXPECT_EQ(Localization::Get("Scene.Main.SavePath").find("{0}") != std::string::npos, true);
  Localization::SetLanguage("English");
  // Compares the engine's own reading of the sheet with the English field from ParseCsv.
  EXPECT_EQ(Localization::Get("Making.SaveQ"), Sheet().at("Making.SaveQ")[2]);
}

}  // namespace
}  // namespace meow
