#include <gtest/gtest.h>

#include <string>

#include "StartedStoreTest.h"
#include "data/StringWriter.h"
#include "data/XmlValue.h"
#include "engine/base/AtomicFile.h"
#include "engine/base/LogCapture.h"

namespace meow {
namespace {

using Mode = XmlDocuments::SaveMode;
using test::DataTestEnv;

class QueuedSaveTest : public test::StartedStoreTest {
 protected:
  void SetUp() override {
    StartedStoreTest::SetUp();
    DataTestEnv::MarkStarted();
    ASSERT_TRUE(store.CreateOneMAINGROUPTr(2, 1, 1, CharTr("", "", Vec3(0, 0, 0), 1, 1, false)));
    ASSERT_TRUE(store.CreateOneMAINGROUPTr(5, 2, 1, CharTr("", "", Vec3(0, 0, 0), 1, 2, false)));
    ASSERT_TRUE(store.CreateOneBubbleMAIN(1, 2, "hello"));
    for (int slot = 0; slot < 3; ++slot) ASSERT_TRUE(store.SaveMainToSlotXML(slot));
  }
  void TearDown() override {
    store.FlushSaves();
    AtomicFile::SetFaultInjector(nullptr);
  }
  bool Move(float x) {
    return store.SetSomeMAINGROUPTrByTrSeq(2, 1, {{"position_x", XmlValue::FloatText(x)}}, Mode::Queued);
  }
  std::string InMemory(const char* attribute = "position_x") {
    return store.SelectOneMAINGTOUPTrByTrSeq(2, 1).attribute(attribute).value();
  }
  std::string InFile() {
    pugi::xml_document doc;
    EXPECT_TRUE(doc.load_file(env.Working("PomletData").c_str()));
    return doc.select_node("/*/MAIN/ITEM_GROUP[@group_seq=2]/TR_CHAR/TR[@tr_seq=1]").node().attribute("position_x").value();
  }
  static std::string Printed(const pugi::xml_document& doc) {
    std::string text;
    StringWriter writer(text);
    doc.save(writer, "\t", pugi::format_default, pugi::encoding_utf8);
    return text;
  }
};

// Queued edits (with the slots' text kept between them) end in a file that
// is byte for byte the document as pugixml saves it, the last edit winning;
// the replaced content is the last good copy; a later load reads it back.
TEST_F(QueuedSaveTest, ABurstOfQueuedEditsEndsInTheExactFileOfTheLastOne) {
  const uint64_t saves = store.SaveCount("PomletData");
  for (int i = 1; i <= 40; ++i) ASSERT_TRUE(Move(0.5f * static_cast<float>(i)));
  BubbleText text("1", "2", "typed 냥", 0, 0);
  ASSERT_TRUE(store.SaveOneMAIN_BUBBLE(text, Mode::Queued));
  EXPECT_EQ(store.SaveCount("PomletData"), saves + 41);
  store.FlushSaves();
  EXPECT_EQ(test::ReadText(env.Working("PomletData")), Printed(store.data));
  EXPECT_EQ(InFile(), "20");
  pugi::xml_document lastGood;
  EXPECT_TRUE(lastGood.load_file((env.Persistent() / "XML/LastGood/PomletData.xml").c_str()));
  DataStore& again = Restart();
  ASSERT_TRUE(again.LoadOneMAIN_BUBBLE(1));
  EXPECT_EQ(again.dicTmpBubble.at("2").text, "typed 냥");
  EXPECT_EQ(again.nodeALL_SLOT.select_nodes("SLOT").size(), 3u);
}

// A queued save that fails is told later: memory goes back to what the file
// holds (counted as a queued rollback), puts made before that are refused
// and rolled back at once, and saving works again afterwards.
TEST_F(QueuedSaveTest, AFailedQueuedSavePutsMemoryBackToTheFile) {
  ASSERT_TRUE(Move(3));
  store.FlushSaves();
  const uint64_t rollbacks = store.RollbackCount("PomletData");
  AtomicFile::SetFaultInjector([](AtomicFile::Step step) { return step == AtomicFile::Step::Rename; });
  LogCapture log;
  EXPECT_TRUE(Move(4)) << "accepted now, written later";
  EXPECT_EQ(InMemory(), "4");
  store.FlushSaves();
  EXPECT_TRUE(log.Contains(LogLevel::Error, "the file keeps its previous content"));
  EXPECT_EQ(InMemory(), "4") << "nothing changes before the main thread takes the failure";
  EXPECT_FALSE(Move(5)) << "refused after the failure";
  EXPECT_EQ(InMemory(), "3");
  EXPECT_EQ(store.RollbackCount("PomletData"), rollbacks + 1);
  EXPECT_EQ(store.QueuedRollbackCount("PomletData"), 1u);
  store.ApplyFailedSaves();
  EXPECT_EQ(store.RollbackCount("PomletData"), rollbacks + 1) << "taken once";

  ASSERT_TRUE(Move(6));
  store.FlushSaves();
  store.ApplyFailedSaves();
  EXPECT_EQ(InMemory(), "3") << "the disk still fails";
  EXPECT_EQ(InFile(), "3");
  EXPECT_EQ(store.QueuedRollbackCount("PomletData"), 2u);

  AtomicFile::SetFaultInjector(nullptr);
  ASSERT_TRUE(Move(7));
  store.FlushSaves();
  store.ApplyFailedSaves();
  EXPECT_EQ(InMemory(), "7");
  EXPECT_EQ(InFile(), "7");
  EXPECT_EQ(store.QueuedRollbackCount("PomletData"), 2u);
}

// A save that waits, made after a queued one failed unseen, fails too and
// leaves memory as the file: its caller tells the player.
TEST_F(QueuedSaveTest, ASaveThatWaitsAfterAnUnseenFailureFailsAndKeepsMemoryAsTheFile) {
  AtomicFile::SetFaultInjector([](AtomicFile::Step step) { return step == AtomicFile::Step::SyncFile; });
  ASSERT_TRUE(Move(8));
  store.FlushSaves();
  AtomicFile::SetFaultInjector(nullptr);
  EXPECT_FALSE(store.SaveMainToSlotXML(7));
  EXPECT_FALSE(store.isSelectSlot(7));
  EXPECT_EQ(InMemory(), "0");
  EXPECT_EQ(store.QueuedRollbackCount("PomletData"), 0u) << "reported by the caller";
  EXPECT_TRUE(store.SaveMainToSlotXML(7));
}

// Whatever reads the files sees the queued edits: a load, and the next start
// after the store ends.
TEST_F(QueuedSaveTest, LoadsAndTheEndOfTheStoreWaitForQueuedSaves) {
  ASSERT_TRUE(Move(9));
  ASSERT_TRUE(store.LoadXml());
  EXPECT_EQ(InMemory(), "9");
  {
    DataStore other;
    ASSERT_TRUE(DataTestEnv::Start(other));
    ASSERT_TRUE(other.SetSomeMAINGROUPTrByTrSeq(2, 1, {{"scale", "2.5"}}, Mode::Queued));
  }
  DataStore& again = Restart();
  EXPECT_STREQ(again.SelectOneMAINGTOUPTrByTrSeq(2, 1).attribute("scale").value(), "2.5");
}

}  // namespace
}  // namespace meow
