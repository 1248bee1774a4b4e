/*
 * Checks that a stage can travel inside a PNG and be put back from it. The store's stage is
 * written as an XML fragment, embedded in a picture and read again; the reading tells whether the
 * picture holds a stage, holds none or is damaged. Forged fragments, built by small text helpers,
 * must be refused. The last fixture hands the stage that was read to the store and compares the
 * saved file, or a restarted store, with what was there before.
 */
#include "data/StagePicture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "StartedStoreTest.h"
#include "data/StageFragment.h"
#include "engine/base/LogCapture.h"
#include "engine/platform/PngCodec.h"
#include "engine/platform/PngTextChunk.h"

namespace meow {
namespace {

std::string Png() { return *PngCodec::Encode(PixelBuffer(4, 4, 4)); }

class StagePictureTest : public test::StartedStoreTest {
 protected:
  // Everything but the numbers is fixed, so tests can expect position_x 3.5. A failed assertion
  // here ends just this helper and not the calling test, though the test is still marked as
  // failed.
  void Place(int group, int trSeq, int usedSeq) {
    ASSERT_TRUE(store.CreateOneMAINGROUPTr(group, trSeq, usedSeq, CharTr("", "", Vec3(3.5f, -7, 0), 1.25f, 2, true)));
  }
};

// Two characters are made and character 0 alone is placed in group 0, so the picture must carry
// one WEAR record, with its parts, beside the transforms. The record in group 2 must keep its
// used_seq 7 and its position.
TEST_F(StagePictureTest, ThePictureCarriesTheStageAndOnlyThePlacedCharacters) {
  ASSERT_TRUE(store.SetMakedWEAR());
  ASSERT_EQ(store.SaveMakedWEAR(false, 0), 0);
  ASSERT_EQ(store.SaveMakedWEAR(false, 0), 1);  // made, never placed
  Place(0, 1, 0);
  Place(2, 4, 7);
  const std::string fragment = StageFragment::Write(store);

  const StagePicture::Reading reading = StagePicture::Read(StagePicture::Embed(Png(), fragment));
  ASSERT_EQ(reading.status, StagePicture::Status::Holds);
  pugi::xml_node main = reading.stage->child("MAIN");
  // All seven groups are written, also those in which nothing was placed.
  EXPECT_EQ(std::distance(main.children("ITEM_GROUP").begin(), main.children("ITEM_GROUP").end()), 7);
  pugi::xml_node chars = main.find_child_by_attribute("ITEM_GROUP", "group_seq", "0");
  std::vector<std::string> wears;
  for (pugi::xml_node wear : chars.children("WEAR")) wears.push_back(wear.attribute("wear_seq").value());
  EXPECT_EQ(wears, std::vector<std::string>{"0"});
  EXPECT_FALSE(chars.child("WEAR").children("PART").empty());
  pugi::xml_node tr = main.find_child_by_attribute("ITEM_GROUP", "group_seq", "2").child("TR_CHAR").child("TR");
  EXPECT_STREQ(tr.attribute("used_seq").value(), "7");
  EXPECT_EQ(tr.attribute("position_x").as_float(), 3.5f);
}

// A picture without a stage is told apart from one with a broken stage: no text chunk, or a chunk
// under another key, gives NoScene and no document, even if the foreign chunk holds XML.
TEST(StagePictureReadTest, APngFromElsewhereHoldsNoScene) {
  const StagePicture::Reading reading = StagePicture::Read(Png());
  EXPECT_EQ(reading.status, StagePicture::Status::NoScene);
  EXPECT_EQ(reading.stage, nullptr);
  std::string other = Png();
  ASSERT_TRUE(PngTextChunk::Embed(other, "other-key", "<MAIN/>"));
  EXPECT_EQ(StagePicture::Read(other).status, StagePicture::Status::NoScene);
}

// Calls body with each group number from 0 up and wraps the result in that group. A count other
// than 7 makes a stage that is wrong in its number of groups alone.
std::string Groups(const std::function<std::string(int)>& body, int count = 7) {
  std::string text = "<MAIN>";
  for (int g = 0; g < count; ++g) text += "<ITEM_GROUP group_seq=\"" + std::to_string(g) + "\">" + body(g) + "</ITEM_GROUP>";
  return text + "</MAIN>";
}

// Puts the given text into the transform list of one group and leaves the other lists empty, so a
// refusal can be traced to that text.
std::string WithTr(int group, const std::string& tr) {
  return Groups([=](int g) { return std::string("<TR_CHAR>") + (g == group ? tr : "") + "</TR_CHAR>"; });
}

struct Forged {
  const char* name;
  std::string fragment;
};

class StagePictureForged : public ::testing::TestWithParam<Forged> {};

// The fragment goes through the same embedding as a good one, so the refusal is the reader's. A
// damaged stage must hand out no document at all, not a partly read one.
TEST_P(StagePictureForged, IsRefusedAsDamaged) {
  LogCapture quiet;
  const StagePicture::Reading reading = StagePicture::Read(StagePicture::Embed(Png(), GetParam().fragment));
  EXPECT_EQ(reading.status, StagePicture::Status::Damaged);
  EXPECT_EQ(reading.stage, nullptr);
}

// An acceptable transform record, from which the cases below change one attribute each.
const std::string kTr = R"(<TR tr_seq="1" used_seq="2" position_x="1.5" position_y="2" scale="1" tr_order="0" is_reversed="False"/>)";

// The text in from must occur in kTr, attribute quotes included: otherwise find gives npos and
// replace throws. Only the first occurrence is changed, and the record goes into group 3.
std::string TrWith(const std::string& from, const std::string& to) {
  std::string tr = kTr;
  tr.replace(tr.find(from), from.size(), to);
  return WithTr(3, tr);
}

// The values are wrong in different ways: nan is no usable number, while 1e9 and 5000 are numbers
// refused for their size. TooLarge fills one list with kMaxBytes spaces, so the tags around them
// take the fragment over the limit. The closing lambda makes each case's name part of its test
// name, so names must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, StagePictureForged,
    ::testing::Values(
        Forged{"NotXml", "<MAIN><ITEM_GROUP"}, Forged{"NoMain", "<STAGE/>"},
        Forged{"SixGroups", Groups([](int) { return "<TR_CHAR/>"; }, 6)},
        Forged{"EightGroups", Groups([](int) { return "<TR_CHAR/>"; }, 8)},
        Forged{"GroupWithoutTransforms", Groups([](int g) { return g == 4 ? "" : "<TR_CHAR/>"; })},
        Forged{"TwoTransformLists", Groups([](int g) { return g == 1 ? "<TR_CHAR/><TR_CHAR/>" : "<TR_CHAR/>"; })},
        Forged{"RepeatedGroupNumber",
               "<MAIN>" + std::string(7, ' ') + [] {
                 // Seven groups, the right count, but each is numbered 1, so counting the groups
                 // alone would let this pass.
                 std::string text;
                 for (int g = 0; g < 7; ++g) text += "<ITEM_GROUP group_seq=\"1\"><TR_CHAR/></ITEM_GROUP>";
                 return text;
               }() + "</MAIN>"},
        Forged{"PositionNotANumber", TrWith("position_x=\"1.5\"", "position_x=\"nan\"")},
        Forged{"PositionFarOff", TrWith("position_x=\"1.5\"", "position_x=\"1e9\"")},
        Forged{"ScaleNegative", TrWith("scale=\"1\"", "scale=\"-0.5\"")},
        Forged{"ScaleHuge", TrWith("scale=\"1\"", "scale=\"5000\"")},
        Forged{"NegativeOrder", TrWith("tr_order=\"0\"", "tr_order=\"-3\"")},
        Forged{"FlipNotABool", TrWith("is_reversed=\"False\"", "is_reversed=\"maybe\"")},
        Forged{"MissingSeq", TrWith("tr_seq=\"1\" ", "")},
        Forged{"OtherElementAmongTransforms", WithTr(2, "<SCRIPT/>")},
        Forged{"CharacterOutsideGroupZero",
               Groups([](int g) { return g == 3 ? "<TR_CHAR/><WEAR wear_seq=\"0\"/>" : "<TR_CHAR/>"; })},
        Forged{"MakingRecordCarried",
               Groups([](int g) { return g == 0 ? "<TR_CHAR/><WEAR wear_seq=\"-1\"/>" : "<TR_CHAR/>"; })},
        Forged{"PartWithoutItem",
               Groups([](int g) { return g == 0 ? "<TR_CHAR/><WEAR wear_seq=\"0\"><PART/></WEAR>" : "<TR_CHAR/>"; })},
        Forged{"TooLarge", WithTr(1, std::string(StageFragment::kMaxBytes, ' '))}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(StagePictureReadTest, AWellFormedForeignStageIsAccepted) {
  // The same builders make an accepted fragment, so the refusals above are about their one change.
  EXPECT_EQ(StagePicture::Read(StagePicture::Embed(Png(), WithTr(3, kTr))).status, StagePicture::Status::Holds);
}

}  // namespace
}  // namespace meow

namespace meow {
namespace {

// Takes a picture of the current stage, changes the store and loads the picture back. It inherits
// Place and the started store, so each test begins with its own data file.
class PictureStageLoadTest : public StagePictureTest {
 protected:
  // The whole saved text, so an equal result means that nothing in the file differs, not just the
  // stage records.
  std::string File() { return test::ReadText(env.Working("PomletData")); }
  // The stage of a picture of the current stage, as the reader hands it over.
  std::unique_ptr<pugi::xml_document> Picture() {
    // The document owns its nodes: the caller must keep the returned pointer for as long as it
    // uses the MAIN node taken from it.
    StagePicture::Reading reading = StagePicture::Read(StagePicture::Embed(Png(), StageFragment::Write(store)));
    EXPECT_EQ(reading.status, StagePicture::Status::Holds);
    return std::move(reading.stage);
  }
  // Removes the transforms of the seven groups. Made characters stay in the store and have to be
  // removed separately.
  void ClearStage() {
    for (int g = 0; g < 7; ++g) ASSERT_TRUE(store.RemoveAllMAINGROUPTr(g));
  }
};

// The first load finds character 0 still in the store and must use it, not add a copy, or the file
// would differ. The second finds it gone and must add it again.
TEST_F(PictureStageLoadTest, AClearedStageComesBackAsTheFileWas) {
  ASSERT_TRUE(store.SetMakedWEAR());
  ASSERT_EQ(store.SaveMakedWEAR(false, 0), 0);
  Place(0, 1, 0);
  Place(1, 0, 3);
  Place(4, 2, 9);
  const std::string before = File();
  const auto picture = Picture();
  ClearStage();
  // Makes sure the clearing reached the file; otherwise the comparison after loading would prove
  // nothing.
  ASSERT_NE(File(), before);
  ASSERT_TRUE(store.LoadPictureStage(picture->child("MAIN")));
  EXPECT_EQ(File(), before);
  // Deleting the made character too: it is added again, under its old number here.
  ClearStage();
  ASSERT_TRUE(store.RemoveOneMAIN_GROUP_WEAR(0, 0));
  ASSERT_TRUE(store.LoadPictureStage(picture->child("MAIN")));
  EXPECT_EQ(File(), before);
}

// Numbers belong to one store. Here 0 and 1 are taken by other characters, so "mine" becomes 2 and
// the transform that named character 0 must be rewritten to used_seq 2.
TEST_F(PictureStageLoadTest, AnotherPlayersCharactersAreAddedUnderNewNumbers) {
  ASSERT_TRUE(store.SetMakedWEAR());
  ASSERT_EQ(store.SaveMakedWEAR(false, 0), 0);
  ASSERT_TRUE(store.SaveMAIN_WEARname("mine", 0));
  Place(0, 1, 0);
  const auto picture = Picture();  // a stage placing "mine" as character 0
  // Here character 0 is someone else, and number 1 is taken too.
  ASSERT_TRUE(store.SaveMAIN_WEARname("other", 0));
  ASSERT_EQ(store.SaveMakedWEAR(false, 0), 1);
  ClearStage();
  ASSERT_TRUE(store.LoadPictureStage(picture->child("MAIN")));

  // Read by a fresh store, so the names and the new used_seq must have been saved.
  DataStore& again = Restart();
  EXPECT_EQ(again.LoadMAIN_WEARname(0), "other");
  EXPECT_EQ(again.LoadMAIN_WEARname(1), "kitty");
  EXPECT_EQ(again.LoadMAIN_WEARname(2), "mine");
  ASSERT_TRUE(again.LoadAllMAINGROUPTr(0));
  ASSERT_EQ(again.listMAIN_ObjTr.size(), 1u);
  EXPECT_EQ(again.listMAIN_ObjTr[0].usedSeq, "2");
}

TEST_F(PictureStageLoadTest, ACharacterThePictureCarriesWithoutPlacingItIsLeftOut) {
  ASSERT_TRUE(store.SetMakedWEAR());
  ASSERT_EQ(store.SaveMakedWEAR(false, 0), 0);
  ASSERT_TRUE(store.SaveMAIN_WEARname("placed", 0));
  Place(0, 1, 0);
  const auto picture = Picture();
  pugi::xml_node chars = picture->child("MAIN").find_child_by_attribute("ITEM_GROUP", "group_seq", "0");
  // A copy of the placed character under number 7, which no transform in the picture uses.
  pugi::xml_node stowaway = chars.append_copy(chars.child("WEAR"));
  stowaway.attribute("wear_seq").set_value("7");
  stowaway.attribute("wear_name").set_value("stowaway");
  // With the original gone the store holds no character, so whatever is listed after loading came
  // from the picture.
  ASSERT_TRUE(store.RemoveOneMAIN_GROUP_WEAR(0, 0));
  ClearStage();
  ASSERT_TRUE(store.LoadPictureStage(picture->child("MAIN")));
  ASSERT_TRUE(store.LoadAllMAIN_WEAR());
  ASSERT_EQ(store.listAllMainWEAR.size(), 1u);
  EXPECT_EQ(store.LoadMAIN_WEARname(store.listAllMainWEAR.begin()->first), "placed");
}

TEST_F(PictureStageLoadTest, AStageLackingAGroupChangesNothing) {
  Place(2, 1, 1);
  const std::string before = File();
  pugi::xml_document broken;
  broken.load_string("<MAIN><ITEM_GROUP group_seq=\"0\"><TR_CHAR/></ITEM_GROUP></MAIN>");
  LogCapture quiet;
  EXPECT_FALSE(store.LoadPictureStage(broken.child("MAIN")));
  EXPECT_EQ(File(), before);
  // The file was compared above; this asks the running store, whose group 2 must still have its
  // one record.
  ASSERT_TRUE(store.LoadAllMAINGROUPTr(2));
  EXPECT_EQ(store.listMAIN_ObjTr.size(), 1u);
}

}  // namespace
}  // namespace meow
