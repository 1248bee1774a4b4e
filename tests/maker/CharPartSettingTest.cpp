/*
 * Checks how a character is dressed: which parts are shown after a pick or a removal, which linked
 * parts come and go with them, and what the making record on disk then holds. The fixture creates
 * the record and dresses a character from its list, so tests start with the five default parts on.
 * CheckCreatePart and CheckRemovePart change the shown objects and the record together, while
 * CreatePartNotXMLChange and CreateCharacter change the objects alone. Many checks therefore look
 * at both sides.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "MakerWorld.h"
#include "data/LayerTable.h"
#include "engine/base/LogCapture.h"
#include "engine/world/SortingGroup.h"
#include "maker/CharPartSetting.h"
#include "maker/CharPartUse.h"

namespace meow::test {
namespace {

using Codes = std::vector<std::string>;

class CharPartSettingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The record has to exist before the character is dressed from listMakingPARTInit. If this
    // fails, gtest does not run the test body.
    ASSERT_TRUE(world.Store().SetMakedWEAR());
    setting = world.CreateCharacter();
    setting->CreateCharacter(world.Store().listMakingPARTInit);
  }

  // Codes of the default parts in the order in which the record stores them. Checks compare whole
  // lists, so the order counts.
  static Codes Defaults() {
    const LayerTable& t = LayerTable::Current();
    return {t.headInitSeq, t.upperInitSeq, t.lowerInitSeq, t.tailInitSeq, t.footInitSeq};
  }
  // Picked parts come after the five defaults, in the order given: one sprite makes a list of six
  // codes.
  static Codes DefaultsPlus(const std::vector<std::string>& sprites) {
    Codes codes = Defaults();
    for (const auto& sprite : sprites) codes.push_back(MakerWorld::Code(sprite));
    return codes;
  }

  // Sprite names of the parts that are shown, sorted.
  std::vector<std::string> Shown() const {
    std::vector<std::string> names;
    // The false argument leaves out inactive objects, so parts that were taken off but kept for
    // reuse do not appear.
    for (auto* use : setting->GetGameObject()->GetComponentsInChildren<CharPartUse>(false)) {
      if (use->charPart) names.push_back(use->charPart->charPartItem.spriteName);
    }
    // Sorting frees the checks from the order of the child objects.
    std::sort(names.begin(), names.end());
    return names;
  }
  bool IsShown(const std::string& sprite) const {
    const auto names = Shown();
    return std::find(names.begin(), names.end(), sprite) != names.end();
  }
  int Objects() const { return CountObjects(*setting->GetGameObject()); }

  MakerWorld world;
  CharPartSetting* setting = nullptr;
};

TEST_F(CharPartSettingTest, LinkedPartIsWornWithItsLinkAndLeavesWithItWhenReplaced) {
  setting->CheckCreatePart(world.Part("TopFront_1"));
  EXPECT_TRUE(IsShown("TopFront_1"));
  EXPECT_TRUE(IsShown("TopRear_1"));
  // One pick writes two entries, the picked part first and its link after it.
  EXPECT_EQ(world.MakingRecordOnDisk(), DefaultsPlus({"TopFront_1", "TopRear_1"}));

  // TopFront_2 has no link of its own. TopRear_1 must therefore go together with TopFront_1, or it
  // would stay on without its partner.
  setting->CheckCreatePart(world.Part("TopFront_2"));
  EXPECT_TRUE(IsShown("TopFront_2"));
  EXPECT_FALSE(IsShown("TopFront_1"));
  EXPECT_FALSE(IsShown("TopRear_1"));
  EXPECT_FALSE(setting->CheckIsOn(KindType::TopRear));
  EXPECT_EQ(world.MakingRecordOnDisk(), DefaultsPlus({"TopFront_2"}));
}

TEST_F(CharPartSettingTest, ThreeMemberChainReplacesWhatEachKindShowed) {
  // Puts on a HatFront that the chain of HatRear_1 has to displace, since that chain ends in
  // HatFront_1.
  setting->CheckCreatePart(world.Part("HatFront_2"));
  setting->CheckCreatePart(world.Part("HatRear_1"));
  EXPECT_EQ(Shown(), (std::vector<std::string>{"BodyAcFront_1", "CatHead_100", "CatLower_100", "CatTail_100",
                                               "CatUpper_100", "Foot_100", "HatFront_1", "HatRear_1"}));
  // The chain is recorded in link order from the picked part on, and the displaced HatFront_2 has
  // left the record.
  EXPECT_EQ(world.MakingRecordOnDisk(), DefaultsPlus({"HatRear_1", "BodyAcFront_1", "HatFront_1"}));

  // A two-member style takes the whole old chain off, locks included.
  setting->CheckCreatePart(world.Part("HatRear_2"));
  // The new style has no BodyAcFront, so nothing replaces the old one and it has to be taken off
  // explicitly.
  EXPECT_FALSE(IsShown("BodyAcFront_1"));
  EXPECT_FALSE(IsShown("HatFront_1"));
  EXPECT_TRUE(IsShown("HatFront_2"));
  EXPECT_EQ(world.MakingRecordOnDisk(), DefaultsPlus({"HatRear_2", "HatFront_2"}));
}

TEST_F(CharPartSettingTest, RemovingAKindTakesItsChainOffFirst) {
  setting->CheckCreatePart(world.Part("HatRear_1"));
  // Capturing starts after the pick, so the log holds lines of the removal alone.
  LogCapture log;
  setting->CheckRemovePart(KindType::HatRear);

  for (KindType kind : {KindType::HatRear, KindType::BodyAcFront, KindType::HatFront}) {
    EXPECT_FALSE(setting->CheckIsOn(kind));
  }
  EXPECT_FALSE(IsShown("HatRear_1"));
  EXPECT_FALSE(IsShown("BodyAcFront_1"));
  EXPECT_FALSE(IsShown("HatFront_1"));
  EXPECT_EQ(world.MakingRecordOnDisk(), Defaults());

  std::vector<std::string> lines;
  // Keeps the order lines and the line for a null link and drops the rest, so other messages
  // cannot upset the comparison.
  for (const auto& entry : log.Entries()) {
    if (entry.text.starts_with("[CheckRemovePart]") || entry.text == "링크파트가 널") lines.push_back(entry.text);
  }
  // The chain is followed link by link with one line for each member. The last line appears once,
  // at HatFront, which has no further link.
  EXPECT_EQ(lines,
            (std::vector<std::string>{"[CheckRemovePart] order : HatRear", "[CheckRemovePart] order : BodyAcFront",
                                      "[CheckRemovePart] order : HatFront", "링크파트가 널"}));
}

// A kind such as TopFront replaces its part on each pick, but FaceAcFront keeps several on.
// Removal goes by kind: it takes both front accessories off and leaves the rear one on and
// recorded.
TEST_F(CharPartSettingTest, FaceAccessoriesAreShownTogetherAndClearedTogether) {
  setting->CheckCreatePart(world.Part("FaceAcFront_1"));
  setting->CheckCreatePart(world.Part("FaceAcFront_2"));
  setting->CheckCreatePart(world.Part("FaceAcRear_1"));
  EXPECT_TRUE(IsShown("FaceAcFront_1"));
  EXPECT_TRUE(IsShown("FaceAcFront_2"));
  EXPECT_EQ(world.MakingRecordOnDisk(), DefaultsPlus({"FaceAcFront_1", "FaceAcFront_2", "FaceAcRear_1"}));

  setting->CheckRemovePart(KindType::FaceAcFront);
  EXPECT_FALSE(IsShown("FaceAcFront_1"));
  EXPECT_FALSE(IsShown("FaceAcFront_2"));
  EXPECT_TRUE(IsShown("FaceAcRear_1"));
  EXPECT_FALSE(setting->CheckIsOn(KindType::FaceAcFront));
  EXPECT_EQ(world.MakingRecordOnDisk(), DefaultsPlus({"FaceAcRear_1"}));
}

TEST_F(CharPartSettingTest, RepickingAWornFaceAccessoryReusesItsObjectAndAppendsOneEntry) {
  setting->CheckCreatePart(world.Part("FaceAcFront_1"));
  const int objects = Objects();
  GameObject* first = setting->charPartsObjDic.at(KindType::FaceAcFront).Get();
  setting->CheckCreatePart(world.Part("FaceAcFront_1"));
  EXPECT_EQ(Objects(), objects);
  EXPECT_EQ(setting->charPartsObjDic.at(KindType::FaceAcFront).Get(), first);
  // The two sides differ here: two picks of the same accessory give one object but two equal
  // entries in the record.
  EXPECT_EQ(world.MakingRecordOnDisk(), DefaultsPlus({"FaceAcFront_1", "FaceAcFront_1"}));
}

TEST_F(CharPartSettingTest, RemovePartOfAKindTheRecordLacksChangesNothing) {
  // Puts the mouth on without recording it. RemovePart goes by the record, so it finds no entry
  // and leaves the object, the record and the log as they are.
  setting->CreatePartNotXMLChange(world.Part("Mouth_1"));
  LogCapture log;
  setting->RemovePart(KindType::Mouth);
  EXPECT_TRUE(IsShown("Mouth_1"));
  EXPECT_TRUE(setting->CheckIsOn(KindType::Mouth));
  EXPECT_EQ(world.MakingRecordOnDisk(), Defaults());
  EXPECT_TRUE(log.Entries().empty());
}

TEST_F(CharPartSettingTest, RemovePartOfARecordedKindThatIsNotShownLogsAndKeepsTheRecord) {
  // A second character that was never dressed: the shared record lists a CatHead, but this
  // character has no object for it.
  CharPartSetting* bare = world.CreateCharacter();
  LogCapture log;
  bare->RemovePart(KindType::CatHead);
  // The message says that the record has the item while the object is missing. The entry stays in
  // the record in this case.
  EXPECT_TRUE(log.Contains(LogLevel::Error, "삭제할 아이템 xml은 있는데 오브젝트는 없는 경우"));
  EXPECT_EQ(world.MakingRecordOnDisk(), Defaults());
}

TEST_F(CharPartSettingTest, CheckIsOnFollowsTheShownKinds) {
  EXPECT_TRUE(setting->CheckIsOn(KindType::CatHead));
  EXPECT_FALSE(setting->CheckIsOn(KindType::Mouth));
  setting->CheckCreatePart(world.Part("Mouth_1"));
  EXPECT_TRUE(setting->CheckIsOn(KindType::Mouth));
  LogCapture log;
  setting->CheckRemovePart(KindType::Mouth);
  EXPECT_FALSE(setting->CheckIsOn(KindType::Mouth));
  EXPECT_TRUE(log.Contains(LogLevel::Info, "링크파트가 널"));
  // The part is already off, so the second removal logs that there is no object instead of
  // reaching the end of a chain.
  setting->CheckRemovePart(KindType::Mouth);
  EXPECT_TRUE(log.Contains(LogLevel::Info, "오브젝트없음"));
}

TEST_F(CharPartSettingTest, PickingLogsTheOrderOfEveryChainMember) {
  LogCapture log;
  setting->CheckCreatePart(world.Part("TopFront_1"));
  EXPECT_TRUE(log.Contains(LogLevel::Info, "[CheckCreatePart] order : TopFront"));
  EXPECT_TRUE(log.Contains(LogLevel::Info, "[CheckCreatePart] order : TopRear"));
}

// The expected local position of the head: world right after the pick, in units, and screen after
// SetImagePosition, in pixels.
struct PlacementCase {
  std::string sprite;
  Vec3 world;
  Vec3 screen;
};

// Adds a parameter to the existing fixture, so its SetUp and helpers are shared and each listed
// case runs as its own test.
class CharPartPlacementTest : public CharPartSettingTest, public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(CharPartPlacementTest, FrameCentreIsTheRootAndAHundredPixelsAUnit) {
  const PlacementCase& c = GetParam();
  setting->CheckCreatePart(world.Part(c.sprite));
  GameObject* head = setting->charPartsObjDic.at(KindType::CatHead).Get();
  EXPECT_EQ(head->GetTransform()->LocalPosition(), c.world);
  auto* use = head->GetComponent<CharPartUse>();
  // Changes the position of the same object in place, so the world position has to be checked
  // before this call.
  use->SetImagePosition();
  EXPECT_EQ(head->GetTransform()->LocalPosition(), c.screen);
}

// The first case lies on the root and gives zero both times. The second is one unit off on x and
// y, and at a hundred pixels a unit that becomes 100 and 100.
INSTANTIATE_TEST_SUITE_P(Positions, CharPartPlacementTest,
                         ::testing::Values(PlacementCase{"CatHead_100", {0, 0, 0}, {0, 0, 0}},
                                           PlacementCase{"CatHead_101", {1, 1, 0}, {100, 100, 0}}));

TEST_F(CharPartSettingTest, DrawOrderComesFromTheLayerTable) {
  setting->CheckCreatePart(world.Part("FaceAcFront_1"));
  const LayerTable& layers = LayerTable::Current();
  GameObject* head = setting->charPartsObjDic.at(KindType::CatHead).Get();
  EXPECT_EQ(head->GetComponent<SortingGroup>()->sortingOrder, layers.OrderValue(OrderType::CatHead));
  GameObject* accessory = setting->charPartsObjDic.at(KindType::FaceAcFront).Get();
  // An accessory object is named after its kind and its code, which tells several of one kind
  // apart; an object of a single kind has the kind's name alone.
  EXPECT_EQ(accessory->Name(), "FaceAcFront" + MakerWorld::Code("FaceAcFront_1"));
  // For accessories the sorting group is on the parent, so those of one kind share a draw order.
  // For CatHead it is on the part's own object.
  GameObject* container = accessory->Parent();
  EXPECT_EQ(container->GetComponent<SortingGroup>()->sortingOrder, layers.OrderValue(OrderType::FaceAcFront));
}

TEST_F(CharPartSettingTest, PickingPartsCreatesObjectsOnlyOnTheFirstPickOfAKind) {
  const int start = Objects();
  setting->CheckCreatePart(world.Part("CatHead_101"));
  setting->CheckCreatePart(world.Part("CatUpper_101"));
  EXPECT_EQ(Objects(), start);  // defaults already made these kinds
  setting->CheckCreatePart(world.Part("HatRear_3"));
  const int withHair = Objects();
  // HatRear is a new kind and HatRear_3 brings no linked parts, so one object is added.
  EXPECT_EQ(withHair, start + 1);
  for (int i = 0; i < 3; ++i) {
    setting->CheckCreatePart(world.Part("HatRear_1"));
    setting->CheckCreatePart(world.Part("HatRear_2"));
    setting->CheckCreatePart(world.Part("HatRear_3"));
  }
  // HatRear_1 creates the two linked kinds in the first round, and the later picks reuse them.
  // They are counted although HatRear_3 was picked last, so parts taken off keep their objects.
  EXPECT_EQ(Objects(), withHair + 2);  // BodyAcFront and HatFront once each
  EXPECT_EQ(setting->charPartsObjDic.at(KindType::HatRear)->Name(), "HatRear");
}

// NowPart serves kinds that show one part, and NowPartMultiple those that show several. Asked for
// a kind of the other sort, both return null, so callers have to choose by kind.
TEST_F(CharPartSettingTest, PoolRefusesTheWrongKindOfRequest) {
  CharSimpleObjectPool* pool = setting->charSimpleObjectPool.Get();
  LogCapture log;
  EXPECT_EQ(pool->NowPart(KindType::FaceAcRear), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Info, "멀티플로 바꿔야함"));
  EXPECT_EQ(pool->NowPartMultiple(KindType::Mouth, MakerWorld::Code("Mouth_1")), nullptr);
}

TEST_F(CharPartSettingTest, RebuildingFromAListTouchesNoRecord) {
  setting->CheckCreatePart(world.Part("HatRear_1"));
  setting->CheckCreatePart(world.Part("FaceAcFront_1"));
  const Codes before = world.MakingRecordOnDisk();
  // Replaces the whole look, defaults included, while the record goes on describing the earlier
  // picks. Afterwards the two differ, so the record cannot be used to tell what is shown.
  setting->CreateCharacter({world.Part("CatHead_101"), world.Part("FaceAcFront_2"), world.Part("Mouth_1")});
  EXPECT_EQ(Shown(), (std::vector<std::string>{"CatHead_101", "FaceAcFront_2", "Mouth_1"}));
  EXPECT_EQ(world.MakingRecordOnDisk(), before);
  EXPECT_FALSE(setting->CheckIsOn(KindType::HatRear));
}

TEST_F(CharPartSettingTest, KindsStayRemovableAfterTheCharacterWasHiddenAndShownAgain) {
  setting->CheckCreatePart(world.Part("Mouth_1"));
  // Hiding and showing the root must not lose track of the worn kinds: the removal has to find the
  // mouth, and the next pick has to reuse its object.
  setting->GetGameObject()->SetActive(false);
  setting->GetGameObject()->SetActive(true);
  const int objects = Objects();
  setting->CheckRemovePart(KindType::Mouth);
  EXPECT_FALSE(IsShown("Mouth_1"));
  setting->CheckCreatePart(world.Part("Mouth_1"));
  EXPECT_EQ(Objects(), objects);
}

TEST_F(CharPartSettingTest, PantTypeIsStoredInTheShownPart) {
  CharPartPtr top = world.Part("TopFront_2");
  setting->CheckCreatePart(top);
  setting->charPartsObjDic.at(KindType::TopFront)->GetComponent<CharPartUse>()->SetPantType(3);
  // The shown part is the very object that was passed to CheckCreatePart, so a value set through
  // the component can be read through top.
  EXPECT_EQ(top->pantType, 3);
}

}  // namespace
}  // namespace meow::test
