/*
 * Checks that DocumentText, which prints an XML document while reusing the stored text of one
 * subtree, gives the same bytes as a full pugixml save. The parameterised test prints once, edits
 * outside the kept subtree and prints again from the stored text. The last test edits inside the
 * subtree instead, which shows when old text is reused and when it is printed anew.
 */
#include <gtest/gtest.h>

#include <string>

#include "data/DocumentText.h"
#include "data/StringWriter.h"

namespace meow {
namespace {

// The reference text. Its tab indent, format and encoding must match what DocumentText prints, or
// the comparisons fail.
std::string Saved(const pugi::xml_document& doc) {
  std::string text;
  StringWriter writer(text);
  doc.save(writer, "\t", pugi::format_default, pugi::encoding_utf8);
  return text;
}

struct Shape {
  const char* name;
  const char* xml;
  const char* kept;  // XPath of the kept part
  unsigned parse = pugi::parse_default;
};

class DocumentTextTest : public ::testing::TestWithParam<Shape> {};

// Printed whole or with the kept part reused after an edit elsewhere, the
// text is byte for byte what pugixml saves, and the document keeps its nodes.
TEST_P(DocumentTextTest, TheTextIsPugixmlsOwnBeforeAndAfterAnEditElsewhere) {
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_string(GetParam().xml, GetParam().parse));
  pugi::xml_node kept = doc.select_node(GetParam().kept).node();
  ASSERT_TRUE(kept);
  // Null for the NoSlots shape, where the later comparison checks that the kept node is still
  // empty.
  const pugi::xml_node firstKept = kept.first_child();
  DocumentText text;
  std::string out;
  text.Print(doc, kept, out);
  EXPECT_EQ(out, Saved(doc));

  pugi::xml_node main = doc.document_element().child("MAIN");
  main.append_child("TR").append_attribute("position_x").set_value("1.25");
  // Characters that need escaping and a multi-byte one test the freshly printed part.
  main.first_child().append_attribute("text").set_value("a <b> & \"c\" 냥");
  // The string still holds the first print, so a match also shows that old content is replaced,
  // not appended to.
  text.PrintKeeping(doc, kept, out);
  EXPECT_EQ(out, Saved(doc));
  EXPECT_EQ(kept.first_child(), firstKept) << "the kept nodes are the same nodes, in place";
  // parse_default drops the declaration, so only WithDeclaration has two top-level nodes.
  EXPECT_EQ(std::distance(doc.children().begin(), doc.children().end()),
            GetParam().parse & pugi::parse_declaration ? 2 : 1);
}

// The shapes vary what can change the kept text or its surroundings: order, no children, text that
// alters pugixml's indentation, and a deeper level that adds a tab.
const Shape kShapes[] = {
    {"Slots", R"(<Data><ALL_SLOT><SLOT slot_seq="0" slot_name="Slot 1"><ITEM_GROUP group_seq="0"><TR_CHAR><TR tr_seq="1"/></TR_CHAR></ITEM_GROUP></SLOT><SLOT slot_seq="3" slot_name="냥 &amp; &lt;"/></ALL_SLOT><MAIN><ITEM_GROUP group_seq="0"/></MAIN></Data>)",
     "/Data/ALL_SLOT"},
    {"SlotsAfterTheStage", R"(<Data><MAIN><X/></MAIN><ALL_SLOT a="1"><SLOT slot_seq="1"><WEAR wear_seq="-1"><PART item_seq="012100"/></WEAR></SLOT></ALL_SLOT></Data>)",
     "/Data/ALL_SLOT"},
    {"NoSlots", R"(<Data><ALL_SLOT/><MAIN><X/></MAIN></Data>)", "/Data/ALL_SLOT"},
    {"TextAmongTheSlots", R"(<Data><ALL_SLOT>note<SLOT slot_seq="1"/></ALL_SLOT><MAIN><X/></MAIN></Data>)",
     "/Data/ALL_SLOT"},
    {"WithDeclaration", R"(<?xml version="1.0" encoding="utf-8"?><Data><ALL_SLOT><SLOT/><SLOT/></ALL_SLOT><MAIN><X/></MAIN></Data>)",
     "/Data/ALL_SLOT", pugi::parse_default | pugi::parse_declaration},
    {"DeeperPart", R"(<Data><MAIN><X/></MAIN><Outer><ALL_SLOT><SLOT><Y b="2"/></SLOT></ALL_SLOT></Outer></Data>)",
     "/Data/Outer/ALL_SLOT"},
};

INSTANTIATE_TEST_SUITE_P(Shapes, DocumentTextTest, ::testing::ValuesIn(kShapes),
                         [](const ::testing::TestParamInfo<Shape>& shape) { return std::string(shape.param.name); });

// The kept text is reused as it is (the point of keeping it) until the
// document is loaded again.
TEST(DocumentText, TheKeptTextIsReusedUntilForgotten) {
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_string(R"(<Data><ALL_SLOT><SLOT n="old"/></ALL_SLOT><MAIN/></Data>)"));
  pugi::xml_node kept = doc.document_element().child("ALL_SLOT");
  DocumentText text;
  std::string before, out;
  text.Print(doc, kept, before);
  // An edit inside the kept part goes unnoticed: the next print still says "old".
  kept.child("SLOT").attribute("n").set_value("new");
  text.PrintKeeping(doc, kept, out);
  EXPECT_EQ(out, before);
  text.Forget();
  text.PrintKeeping(doc, kept, out);
  EXPECT_EQ(out, Saved(doc));
  EXPECT_NE(out.find("\"new\""), std::string::npos);
  // Kept ahead, then reused.
  text.Forget();
  text.Keep(kept);
  kept.child("SLOT").attribute("n").set_value("newer");
  text.PrintKeeping(doc, kept, out);
  // The closing quote matters: "newer" would not match, so the text must come from Keep.
  EXPECT_NE(out.find("\"new\""), std::string::npos);
}

}  // namespace
}  // namespace meow
