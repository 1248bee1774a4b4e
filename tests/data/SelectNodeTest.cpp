/*
 * Checks how the store finds one child record by element name, number attribute and number. The
 * fixture parses WEAR records -1, 7 and 12 and turns a lookup into the name of the record found,
 * so tests compare plain text. A separate suite builds a tiny tree per attribute text and holds
 * the lookup to the answer of pugixml's XPath.
 */
#include <gtest/gtest.h>

#include <string>

#include "data/XmlDocuments.h"
#include "engine/base/LogCapture.h"

namespace meow {
namespace {

class SelectNodeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(doc.load_string(
        "<R><WEAR wear_seq=\"-1\" n=\"making\"/><WEAR wear_seq=\"7\" n=\"seven\"/><WEAR wear_seq=\"12\" n=\"twelve\"/>"
        "<HAVE_ITEM seq_name=\"bg_seq\" bg_seq=\"3\"/><HAVE_ITEM seq_name=\"x' or '1'='1\" bg_seq=\"4\"/></R>"));
  }
  // A failed lookup gives an empty node, whose attribute reads as empty text in pugixml, so an
  // expected name of "" means that nothing was selected.
  std::string Name(const SeqKey& seq) {
    return store.SelectNode(doc.document_element(), "WEAR", "wear_seq", seq).attribute("n").value();
  }
  pugi::xml_document doc;
  XmlDocuments store;
};

TEST_F(SelectNodeTest, ComparesNumerically) {
  struct Case {
    SeqKey seq;
    const char* expected;
  };
  const Case cases[] = {{"7", "seven"}, {"007", "seven"}, {7, "seven"},  {"-1", "making"},
                        {-1, "making"}, {"0012", "twelve"}, {"8", ""},    {"-01", "making"}};
  for (const Case& c : cases) EXPECT_EQ(Name(c.seq), c.expected) << c.seq.Text();
}

TEST_F(SelectNodeTest, RefusesAnythingButADecimalInteger) {
  LogCapture log;
  for (const char* seq : {"", "7 or 1=1", "7]|//*[1", "1.0", "+7", " 7", "7 ", "1e1", "--1", "-", "0x7", "seven"}) {
    EXPECT_FALSE(store.SelectNode(doc.document_element(), "WEAR", "wear_seq", seq)) << seq;
  }
  // Here the number is plain and the query syntax sits in the element or attribute name, which
  // must be refused as well.
  EXPECT_FALSE(store.SelectNode(doc.document_element(), "WEAR|//*", "wear_seq", "7"));
  EXPECT_FALSE(store.SelectNode(doc.document_element(), "WEAR", "wear_seq]|//*[@n", "7"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "refused lookup"));
}

// The lookup walks the children itself; for every attribute text it must
// match exactly when the XPath query nodeName[@att=seq] matches.
TEST(SelectNodeWalk, MatchesWhenTheQueryMatches) {
  const char* texts[] = {"7",  "007", " 7 ", "\t7\n", "7.0", "7.",  ".7", "70",  "-7",  "-07", "- 7",  "+7",
                         "7a", "",    "1e1", "0x7",  "7 8", "-0",  "0",  "0.0", "-",   ".",   "7.5", "12",
                         "99999999999999999999", "1 2"};
  XmlDocuments store;
  for (const char* text : texts) {
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child("R");
    // Two decoys come first: the right attribute on another element, then the right element with
    // another attribute. A lookup that checked just one of the two names would return a decoy.
    root.append_child("ITEM").append_attribute("wear_seq") = text;
    root.append_child("WEAR").append_attribute("other") = text;
    root.append_child("WEAR").append_attribute("wear_seq") = text;
    const pugi::xml_node wear = root.last_child();
    for (const char* seq : {"7", "007", "-7", "0", "-0", "70", "12", "1", "99999999999999999999", "8"}) {
      const std::string query = std::string("WEAR[@wear_seq=") + seq + "]";
      // XPath compares as numbers, so " 7 " and 7.0 match 7, while +7 and 1e1 are not XPath
      // numbers and match nothing.
      const bool expected = root.select_node(query.c_str()).node() == wear;
      EXPECT_EQ(store.SelectNode(root, "WEAR", "wear_seq", seq) == wear, expected)
          << "text \"" << text << "\", " << query;
    }
  }
}

TEST_F(SelectNodeTest, NullParentSelectsNothing) { EXPECT_FALSE(store.SelectNode({}, "WEAR", "wear_seq", "7")); }

}  // namespace
}  // namespace meow
