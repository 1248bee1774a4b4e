/*
 * Treats the link attribute of the position rows as a chain from one part to the next and checks
 * that chains end, name real parts and join the hair layers correctly. Links builds the code to
 * link map and ChainLength follows it. The eye test uses no links and compares sprite numbers
 * alone.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "ContentAssets.h"
#include "data/OrderType.h"
#include "data/OrderUtil.h"

namespace meow {
namespace {

// An empty link marks the end of a chain. If a code had two rows, the later one would win.
std::map<std::string, std::string> Links() {
  pugi::xml_document positions = ContentAssets::Xml("xml/PartItemPosition.xml");
  std::map<std::string, std::string> links;
  for (pugi::xml_node row : positions.document_element().children())
    links[row.attribute("item_seq").as_string()] = row.attribute("link").as_string();
  return links;
}

// Number of parts in the chain that starts at `code`; 0 when it loops.
int ChainLength(const std::map<std::string, std::string>& links, const std::string& code) {
  std::set<std::string> seen;
  std::string at = code;
  while (!at.empty()) {
    if (!seen.insert(at).second) return 0;
    auto it = links.find(at);
    // A code without a row ends the chain but is still counted, so a part linking to such a code
    // gives 2.
    at = it == links.end() ? "" : it->second;
  }
  return static_cast<int>(seen.size());
}

TEST(PartLinks, EveryLinkNamesAPartAndNoChainLoops) {
  const auto links = Links();
  pugi::xml_document parts = ContentAssets::Xml("xml/PartItemData.xml");
  std::set<std::string> codes;
  for (pugi::xml_node row : parts.document_element().children()) codes.insert(row.attribute("item_seq").as_string());
  ASSERT_FALSE(links.empty());
  for (const auto& [code, link] : links) {
    if (link.empty()) continue;
    EXPECT_TRUE(codes.count(link)) << code << " links missing part " << link;
    EXPECT_TRUE(links.count(link)) << code << " links " << link << " which has no position row";
    // A part with a link counts at least itself and its target, so a result of 0 can only mean a
    // loop, including a part that links to itself.
    EXPECT_GT(ChainLength(links, code), 1) << "link cycle through " << code;
  }
}

TEST(PartLinks, AChainOfThreeExists) {
  const auto links = Links();
  int longest = 0;
  for (const auto& entry : links) longest = std::max(longest, ChainLength(links, entry.first));
  EXPECT_GE(longest, 3);
}

TEST(PartLinks, HairStylesAreBangsBackHairAndLocks) {
  const auto links = Links();
  int styles = 0;
  for (const auto& [code, link] : links) {
    // Follows 021 to 004 to 018, as in 021100, 004100, 018100. Parts that do not start this way
    // are left out of the count.
    if (code.substr(0, 3) != "021" || link.empty() || link.substr(0, 3) != "004") continue;
    auto back = links.find(link);
    ASSERT_NE(back, links.end());
    if (back->second.substr(0, 3) != "018") continue;  // a hat: front and back only
    ++styles;
    EXPECT_EQ(link.substr(3), code.substr(3)) << "hair layers share the sprite number: " << code;
    EXPECT_EQ(back->second.substr(3), code.substr(3)) << code;
  }
  EXPECT_GE(styles, 6);
}

TEST(PartLinks, EyesComeInPairsWithTheSameNumber) {
  pugi::xml_document parts = ContentAssets::Xml("xml/PartItemData.xml");
  std::set<std::string> left, right;
  for (pugi::xml_node row : parts.document_element().children()) {
    const std::string code = row.attribute("item_seq").as_string();
    if (code.substr(0, 3) == "013") left.insert(code.substr(3));
    if (code.substr(0, 3) == "014") right.insert(code.substr(3));
  }
  // Equal sets mean that a number present on one side only is an error.
  EXPECT_EQ(left, right);
  EXPECT_GE(left.size(), 12u);
}

}  // namespace
}  // namespace meow
