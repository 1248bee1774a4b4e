/*
 * Checks that the interface atlases, their picture files and the names used to look sprites up
 * agree with one another. The tests share the name-to-sprite map from ContentAssets::UiAtlas: one
 * compares it with the pictures on disk, one looks up a list of required names, and one scans
 * layout files for references. They only read content, so they can run in any order.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>
#include <string>

#include "ContentAssets.h"
#include "data/OrderType.h"
#include "data/OrderUtil.h"
#include "data/StringInfo.h"

namespace meow {
namespace {

namespace fs = std::filesystem;

TEST(UiAtlas, EverySpriteHasItsOwnPictureAtItsSize) {
  const auto& atlas = ContentAssets::UiAtlas();
  ASSERT_FALSE(atlas.empty());
  std::set<int> atlasesUsed;
  for (int page = 0; page < 2; ++page) {
    pugi::xml_document doc = ContentAssets::Xml("Resources/SpriteAtlas/AllUIAtlas" + std::to_string(page) + ".atlas.xml");
    const std::string folder = doc.child("SpriteAtlas").attribute("folder").as_string();
    EXPECT_EQ(folder, "AllUIAtlas" + std::to_string(page));
    for (const auto& [name, s] : atlas) {
      // The map holds the sprites of both pages together, so each pass picks out its own and
      // resolves them in that page's folder.
      if (s.page != page) continue;
      atlasesUsed.insert(page);
      auto size = ContentAssets::PngSize(ContentAssets::Resources() / "SpriteAtlas" / folder / s.file);
      ASSERT_TRUE(size) << name << ": " << s.file;
      EXPECT_EQ(size->first, s.w) << name;
      EXPECT_EQ(size->second, s.h) << name;
    }
  }
  // Without this, a page with no sprites would pass unnoticed, as the loop above would have
  // nothing to check for it.
  EXPECT_EQ(atlasesUsed.size(), 2u) << "both UI atlases carry sprites";
}

TEST(UiAtlas, SpritesNamedByTheGameExist) {
  const auto& atlas = ContentAssets::UiAtlas();
  std::vector<std::string> names = {
      "btn_remove_n", "Head_0", "Head_1", "icon_cp", "btn_secret_n", "btn_secret_p", "coin_01", "coin_big",
      "save_item_listbox", "capture_togglebtn_on", "capture_togglebtn_off", "audio_seticon01_n", "audio_seticon01_p",
      "audio_seticon02_n", "audio_seticon02_p", "btn_up_n", "btn_up_p", "btn_down_n", "btn_down_p", "combo_sel",
      "btn_save_n", "intro_title", "btn_start_n", "loading_panel", "alert_panel", "toast_bar", "coin_counter",
      "badge_ad", "badge_sp", "badge_wheel", "deem", "item_frame"};
  for (std::string_view bundle : StringInfo::Bundle_Button_Name) names.emplace_back(bundle);
  // one tab per draw order and per placed-object kind, normal and selected
  for (int o = 0; o < 33; ++o) names.push_back("tab_" + OrderUtil::EnumToString(static_cast<OrderType>(o)));
  for (const char* kind : {"Char", "BG", "Object1", "Object2", "Animal", "Bubble", "Text"}) names.push_back(std::string("tab_") + kind);
  for (const std::string& name : names) {
    // A tab name in the list is only a stem for two sprites: "tab_Char" needs both "tab_Char_n"
    // and "tab_Char_p". Other names are looked up exactly as written.
    if (name.rfind("tab_", 0) == 0) {
      EXPECT_TRUE(atlas.count(name + "_n")) << name << "_n";
      EXPECT_TRUE(atlas.count(name + "_p")) << name << "_p";
    } else {
      EXPECT_TRUE(atlas.count(name)) << name;
    }
  }
}

// Sprite names in the screens' and templates' layout files: a resource path
// ("Sprites/Background/3") or an atlas page and a sprite name
// ("AllUIAtlas0/btn_save_n", also with the "SpriteAtlas/" folder).
TEST(UiAtlas, LayoutFilesReferenceExistingSprites) {
  const auto& atlas = ContentAssets::UiAtlas();
  // Group 2 is the page digit, group 3 the atlas sprite name and group 4 the path below Sprites.
  // For sprite="AllUIAtlas0/btn_save_n" they are "0", "btn_save_n" and unmatched.
  const std::regex ref(R"(sprite=\"(?:SpriteAtlas/)?(AllUIAtlas([01])/([^\"]+)|Sprites/([^\"]+))\")");
  int references = 0;
  for (const char* folder : {"scenes", "prefabs"}) {
    const fs::path dir = ContentAssets::Root() / folder;
    if (!fs::exists(dir)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(dir)) {
      if (entry.path().extension() != ".xml") continue;
      const std::string text = ContentAssets::Text(entry.path()).value_or("");
      for (std::sregex_iterator it(text.begin(), text.end(), ref), end; it != end; ++it) {
        ++references;
        const std::smatch& m = *it;
        // The page digit takes part only in the atlas alternative, so it tells the two kinds of
        // reference apart.
        if (m[2].matched) {
          auto found = atlas.find(m[3]);
          ASSERT_NE(found, atlas.end()) << entry.path().filename() << ": " << m[1];
          // The lookup goes by name alone, so a reference with the right name but the wrong page
          // is caught only here.
          EXPECT_EQ(found->second.page, std::stoi(m[2])) << entry.path().filename() << ": " << m[1] << " is in the other atlas";
        } else {
          EXPECT_TRUE(fs::exists(ContentAssets::Resources() / "Sprites" / (m[4].str() + ".png")))
              << entry.path().filename() << ": Sprites/" << m[4];
        }
      }
    }
  }
  // The count goes into the test report and decides nothing; a run that finds no references still
  // passes.
  RecordProperty("references", references);
}

}  // namespace
}  // namespace meow
