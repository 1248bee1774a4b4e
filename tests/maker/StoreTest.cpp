/*
 * Buys bundles in the store popup and checks what the player sees against what the save files
 * hold. Each test writes a generated catalog, restarts the world so that it is in place before the
 * screen opens, and then works through the list by tapping. Grants are looked for in UserHave.xml
 * and bought bundles in User.xml, so a purchase has two records that must agree. Some tests make
 * file writes fail or vary the catalog length to cover the limits of the list and of the random
 * offer.
 */
#include <gtest/gtest.h>

#include <regex>

#include "MakingScreenWorld.h"
#include "ads/AdsManager.h"
#include "data/StringInfo.h"
#include "data/XMLManager.h"
#include "engine/base/AtomicFile.h"
#include "engine/base/Localization.h"
#include "engine/base/LogCapture.h"
#include "engine/ui/ScrollRect.h"
#include "game/GoADView.h"
#include "game/Random.h"
#include "game/StoreBundleButtonUI.h"
#include "game/StoreView.h"
#include "support/TextFile.h"

namespace meow {
namespace {

namespace fs = std::filesystem;
using test::MakerWorld;

constexpr const char* kList = "Canvas/StoreView/Window/List/Viewport/Content";

// A store catalog: bundle 0 removes the banner, bundles 1 and 2 share Glasses_2.
std::string Catalog(int extraBundles = 0) {
  // Extra bundles are numbered from 3 upward and grant nothing, so Catalog(9) holds 12 bundles
  // with numbers 0 to 11.
  std::string xml = "<StoreItemData>"
                    "<BUNDLE bundle_seq=\"0\" coin=\"1200\" cash=\"0\" product_id=\"no_ads\"><AD rm_ad=\"True\"/></BUNDLE>"
                    "<BUNDLE bundle_seq=\"1\" coin=\"900\" cash=\"0\" product_id=\"one\">"
                    "<HAVE_ITEM seq_name=\"item_seq\" item_seq=\"" + MakerWorld::Code("Glasses_2") + "\"/></BUNDLE>"
                    "<BUNDLE bundle_seq=\"2\" coin=\"500\" cash=\"0\" product_id=\"two\">"
                    "<HAVE_ITEM seq_name=\"item_seq\" item_seq=\"" + MakerWorld::Code("Glasses_2") + "\"/>"
                    "<HAVE_ITEM seq_name=\"item_seq\" item_seq=\"" + MakerWorld::Code("Glasses_3") + "\"/>"
                    "<WATER_MARK rm_water_mark=\"True\"/></BUNDLE>";
  for (int i = 3; i < 3 + extraBundles; ++i) {
    xml += "<BUNDLE bundle_seq=\"" + std::to_string(i) + "\" coin=\"1\" cash=\"0\" product_id=\"x\"/>";
  }
  return xml + "</StoreItemData>";
}

class StoreTest : public ::testing::Test {
 protected:
  // The catalog has to be on disk before the restart, and the restart has to come before the
  // screen is opened, for the store to show it.
  void Open(int extraBundles = 0) {
    test::WriteText(world.Root() / "assets/xml/StoreItemData.xml", Catalog(extraBundles));
    world.Restart();
    world.OpenScreen();
    world.Frames(30);
  }
  void OpenStore() {
    world.Tap("Canvas/SafeArea/StoreButton");
    world.Frames(30);  // the opening animation holds the input guard
  }
  void CloseStore() {
    world.Tap("Canvas/StoreView/Window/Close");
    world.Frames(2);
  }
  // Child order is the order of the list, so comparing these names also checks where bought
  // bundles are placed.
  std::vector<std::string> ListNames() const {
    std::vector<std::string> names;
    GameObject* list = world.Find(kList);
    for (size_t i = 0; i < list->ChildCount(); ++i) names.push_back(list->Child(i)->Name());
    return names;
  }
  StoreBundleButtonUI* Bundle(int seq) const {
    return world.Find(std::string(kList) + "/Bundle" + std::to_string(seq))->GetComponent<StoreBundleButtonUI>();
  }
  void Buy(int seq) {
    world.Tap(std::string(kList) + "/Bundle" + std::to_string(seq));
    world.Frames(2);
  }
  // Counts matches where a plain search would do for presence, because a shared item granted twice
  // must show up as 2.
  int Records(const std::string& sprite) const {
    const std::string text = test::ReadText(world.Root() / "data/XML/UserHave.xml");
    const std::regex record("item_seq=\"" + MakerWorld::Code(sprite) + "\"");
    return static_cast<int>(std::distance(std::sregex_iterator(text.begin(), text.end(), record), std::sregex_iterator()));
  }

  test::MakingScreenWorld world;
};

TEST_F(StoreTest, BuyingTheAdvertRemovalBundleDropsTheBannerAtOnceAndTheBundleStaysBoughtAfterARestart) {
  Open();
  ScriptedAdUnit* banner = world.provider->Newest(AdFormat::Banner);
  ASSERT_NE(banner, nullptr);
  // The scripted advert does not load by itself, so the test completes the load to get a banner
  // with a height above 0.
  banner->FinishLoad();
  world.Frames(2);
  ASSERT_GT(AdsManager::Instance->bannerHeight, 0);
  OpenStore();
  EXPECT_EQ(ListNames(), (std::vector<std::string>{"Bundle0", "Bundle1", "Bundle2"}));
  Buy(0);
  EXPECT_EQ(AdsManager::Instance->bannerHeight, 0);
  EXPECT_NE(test::ReadText(world.Root() / "data/XML/UserHave.xml").find("rm_ad=\"True\""), std::string::npos);
  // The bought bundle moves behind those still for sale, while bundles 1 and 2 keep their order.
  EXPECT_EQ(ListNames(), (std::vector<std::string>{"Bundle1", "Bundle2", "Bundle0"}));
  EXPECT_TRUE(Bundle(0)->deemObj->ActiveSelf());
  EXPECT_FALSE(Bundle(0)->button->IsInteractable());
  EXPECT_FALSE(Bundle(1)->deemObj->ActiveSelf());
  // A screen opened later asks for a banner and gets none.
  float lastHeight = -1;
  // Starting from -1 lets the 0 below prove that the listener was called. It captures a local, so
  // it is removed before the test goes on.
  const int listener = AdsManager::OnLoadedBanner.AddListener([&](float h) { lastHeight = h; });
  AdsManager::Instance->RequestBanner();
  EXPECT_EQ(lastHeight, 0);
  AdsManager::OnLoadedBanner.RemoveListener(listener);

  world.Restart();
  world.OpenScreen();
  world.Frames(30);
  OpenStore();
  EXPECT_EQ(ListNames(), (std::vector<std::string>{"Bundle1", "Bundle2", "Bundle0"}));
  EXPECT_TRUE(Bundle(0)->deemObj->ActiveSelf());
  Buy(0);  // not tappable, and a bought bundle does nothing anyway
  // The first and last positions are equal when there is no second entry, so another purchase
  // record for bundle 0 would make them differ.
  EXPECT_EQ(test::ReadText(world.Root() / "data/XML/User.xml").find("bundle_seq=\"0\""),
            test::ReadText(world.Root() / "data/XML/User.xml").rfind("bundle_seq=\"0\""));
}

TEST_F(StoreTest, BundlesThatShareAnItemGrantItOnceAndTheOpenGridUnlocksAtOnce) {
  Open();
  world.OpenTab("Glasses");
  // The tab stays open behind the store, so the later checks show that locks change without
  // opening it again.
  ASSERT_TRUE(world.GridButton("Glasses_2")->isLock);
  OpenStore();
  Buy(1);
  EXPECT_FALSE(world.GridButton("Glasses_2")->isLock);
  EXPECT_TRUE(world.GridButton("Glasses_3")->isLock);
  Buy(2);
  EXPECT_FALSE(world.GridButton("Glasses_3")->isLock);
  // Both bundles contain Glasses_2, so buying 1 and then 2 must leave one record, while Glasses_3
  // comes from bundle 2 alone.
  EXPECT_EQ(Records("Glasses_2"), 1);
  EXPECT_EQ(Records("Glasses_3"), 1);
  EXPECT_NE(test::ReadText(world.Root() / "data/XML/UserHave.xml").find("rm_water_mark=\"True\""), std::string::npos);
  // Bundles 1 and 2 are now bought and bundle 0 is not, so sorting the bought ones last gives this
  // order.
  EXPECT_EQ(ListNames(), (std::vector<std::string>{"Bundle0", "Bundle1", "Bundle2"}));
  EXPECT_TRUE(Bundle(1)->deemObj->ActiveSelf());
  EXPECT_TRUE(Bundle(2)->deemObj->ActiveSelf());
}

TEST_F(StoreTest, TheStoreAlwaysOpensAtTheTopOfItsList) {
  // Twelve bundles are meant to overflow the view, so that there is something to scroll.
  Open(9);
  OpenStore();
  ScrollRect* scroll = world.Find("Canvas/StoreView/Window/List")->GetComponent<ScrollRect>();
  EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1, 1e-3);
  scroll->SetVerticalNormalizedPosition(0);
  world.Frames(2);
  // Confirms that the list really left the top. Otherwise the check after reopening would pass
  // without any reset.
  ASSERT_LT(scroll->VerticalNormalizedPosition(), 0.5f);
  CloseStore();
  EXPECT_FALSE(world.Find("Canvas/StoreView")->ActiveSelf());
  OpenStore();
  EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1, 1e-3);
}

TEST_F(StoreTest, ABundleWhoseGrantCannotBeSavedIsNotMarkedBoughtAndThePlayerIsTold) {
  Open();
  OpenStore();
  LogCapture log;
  // Lets the other steps of a write go ahead and fails just the rename, so the new content never
  // replaces the old file.
  AtomicFile::SetFaultInjector([](AtomicFile::Step step) { return step == AtomicFile::Step::Rename; });
  Buy(1);
  AtomicFile::SetFaultInjector(nullptr);
  AlertView* alert = world.Find("Canvas/StoreView/AlertView/Window")->GetComponent<AlertView>();
  EXPECT_TRUE(alert->IsOpen());
  EXPECT_EQ(alert->thisText->text, "Your reward could not be saved. Please check the free space on your device.");
  EXPECT_FALSE(Bundle(1)->deemObj->ActiveSelf());
  // The purchase record must be missing too, or the bundle would count as bought without its item
  // having been saved.
  EXPECT_EQ(test::ReadText(world.Root() / "data/XML/User.xml").find("bundle_seq=\"1\""), std::string::npos);
  // Buying again once the disk is fine saves it.
  world.Frames(30);
  // The alert is closed before the retry, with frames on either side for its animations.
  alert->OnDismissButtonClick();
  world.Frames(30);
  Buy(1);
  EXPECT_TRUE(Bundle(1)->deemObj->ActiveSelf());
  EXPECT_EQ(Records("Glasses_2"), 1);
}

TEST_F(StoreTest, AStoreCatalogLongerThanTheNameTablesShowsOnlyBundlesThatHaveANameAndSaysSo) {
  LogCapture log;
  Open(12);  // 15 bundles, names and pictures for 12
  OpenStore();
  EXPECT_EQ(ListNames().size(), 12u);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "the catalog has 15 bundles"));
  GoADView offer;
  // Fixed seeds keep the random offers repeatable, and each of the 40 must fall within the 12
  // bundles that have names, not the 15 in the catalog.
  for (int seed = 0; seed < 40; ++seed) {
    Random::Seed(static_cast<uint32_t>(seed));
    offer.SetStoreUI(true, -1);
    EXPECT_GE(offer.shownBundle, 0);
    EXPECT_LT(offer.shownBundle, 12);
  }
}

TEST_F(StoreTest, AShortStoreCatalogBoundsTheListAndTheRandomOffer) {
  LogCapture log;
  Open();  // 3 bundles
  OpenStore();
  EXPECT_EQ(ListNames().size(), 3u);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "the catalog has 3 bundles"));
  GoADView offer;
  // A set collects the distinct offers. Over 40 seeds it must hold exactly 0, 1 and 2, so an offer
  // beyond the catalog and a bundle that is never offered both fail.
  std::set<int> offered;
  for (int seed = 0; seed < 40; ++seed) {
    Random::Seed(static_cast<uint32_t>(seed));
    offer.SetStoreUI(true, -1);
    offered.insert(offer.shownBundle);
  }
  EXPECT_EQ(offered, (std::set<int>{0, 1, 2}));
}

TEST_F(StoreTest, BundleNamesUseTheirLocalisedTextBesideOrUnderThePictureAtTheLanguagesSize) {
  Open();
  struct Case {
    const char* language;
    float size;
  };
  // The store is closed and opened again for each language, so the text and size checked belong to
  // a fresh opening.
  for (const Case& c : {Case{"English", 40}, Case{"Japanese", 40}, Case{"Korean", 48}}) {
    SCOPED_TRACE(c.language);
    Localization::SetLanguage(c.language);
    OpenStore();
    world.Frames(2);
    for (int seq : {0, 2}) {
      StoreBundleButtonUI* bundle = Bundle(seq);
      // Bundle 0 shows its name beside the picture and bundle 2 under it, and in each case the
      // other text object must be hidden.
      const bool beside = seq == 0;
      EXPECT_EQ(bundle->sideContextText->GetGameObject()->ActiveSelf(), beside);
      EXPECT_EQ(bundle->bottomContextText->GetGameObject()->ActiveSelf(), !beside);
      Text* shown = beside ? bundle->sideContextText.Get() : bundle->bottomContextText.Get();
      EXPECT_EQ(shown->text, Localization::Get(StringInfo::Bundle_Name[static_cast<size_t>(seq)]));
      EXPECT_FLOAT_EQ(shown->fontSize, c.size);
    }
    CloseStore();
    world.Frames(30);
  }
  // The language is static and the loop ends on Korean, so English is put back for whatever runs
  // next.
  Localization::SetLanguage("English");
}

}  // namespace
}  // namespace meow
