/*
 * Builds scenes from XML text and compares the resulting objects with what the text says. Build
 * parses the text, constructs the tree inside a LifecycleBatch and returns an error string that is
 * empty on success. One scene, kScene, serves both the field test and the event test. The Probe
 * component records what it saw in Awake and which of its methods the events called. The last test
 * feeds faulty files and expects messages with file and line, and nothing left over.
 */
#include <gtest/gtest.h>

#include <string>

#include "LayoutTestTypes.h"
#include "engine/core/Engine.h"
#include "engine/core/LifecycleBatch.h"
#include "engine/core/SceneManager.h"
#include "engine/layout/EngineComponents.h"
#include "engine/layout/LayoutBuilder.h"
#include "engine/layout/LayoutDocument.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "engine/world/BoxCollider2D.h"
#include "engine/world/LineRenderer.h"
#include "engine/world/SortingGroup.h"
#include "engine/world/SpriteRenderer.h"

namespace meow {
namespace {

class LayoutBuilderTest : public ::testing::Test {
 protected:
  LayoutBuilderTest() {
    // Component types are found by the names used in the XML, so they must be registered before
    // anything is built.
    RegisterEngineComponents();
    test::Probe::Register();
  }

  // Builds a scene from text; returns the error text ("" when it built).
  std::string Build(const std::string& xml) {
    std::string error;
    auto doc = LayoutDocument::Parse(xml, "scenes/Test.xml", &error);
    if (!doc) return error;
    // Holds back Awake until the tree is complete and its references are set; it ends on return,
    // while the parsed document still exists.
    LifecycleBatch batch;
    return LayoutBuilder::BuildScene(*doc, &error) ? "" : error;
  }

  Engine engine;
};

// The xml delimiter is needed because the text contains a closing parenthesis followed by a quote,
// which would end a plain raw string. The button refers to Logic, which comes later in the text,
// so event targets cannot be looked up while the tree is still being read from top to bottom.
constexpr const char* kScene = R"xml(<Scene name="Test">
  <Object name="Canvas">
    <RectTransform/>
    <Object name="Panel" tag="Popup" layer="5">
      <RectTransform anchor="1 1" pivot="1 1" position="-40 -40" size="160 120"/>
      <Image color="#FF000080" raycastTarget="False"/>
      <Object name="Save">
        <RectTransform size="10 20"/>
        <Button onClick="Logic:Probe.Ping; Logic:Probe.Add(3); Logic:Probe.Scale(2); Logic:Probe.Named('hi')"/>
      </Object>
      <Object name="Check" active="false">
        <Toggle onValueChanged="Logic:Probe.Switch"/>
      </Object>
    </Object>
  </Object>
  <Object name="Logic">
    <Transform position="1 2 -3" scale="2"/>
    <Probe number="7" label="안녕" buddy="Canvas/Panel/Save"/>
    <BoxCollider2D size="2 3" offset="0.5 0"/>
  </Object>
</Scene>
)xml";

TEST_F(LayoutBuilderTest, SceneFileBuildsTheTreeWithItsFields) {
  ASSERT_EQ(Build(kScene), "");
  GameObject* panel = SceneManager::FindByPath("Canvas/Panel");
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->Tag(), "Popup");
  EXPECT_EQ(panel->Layer(), 5);
  auto* rt = dynamic_cast<RectTransform*>(panel->GetTransform());
  ASSERT_NE(rt, nullptr);
  // The single anchor attribute sets both the minimum and the maximum.
  EXPECT_EQ(rt->anchorMin, (Vec2{1, 1}));
  EXPECT_EQ(rt->anchorMax, (Vec2{1, 1}));
  EXPECT_EQ(rt->pivot, (Vec2{1, 1}));
  EXPECT_EQ(rt->sizeDelta, (Vec2{160, 120}));
  EXPECT_EQ(rt->AnchoredPosition(), (Vec2{-40, -40}));
  auto* image = panel->GetComponent<Image>();
  ASSERT_NE(image, nullptr);
  // The last two hex digits are the alpha: 80 is 128 of 255.
  EXPECT_EQ(image->color, Color::FromBytes(255, 0, 0, 128));
  EXPECT_FALSE(image->raycastTarget);

  GameObject* check = SceneManager::FindByPath("Canvas/Panel/Check");
  ASSERT_NE(check, nullptr);
  EXPECT_FALSE(check->ActiveSelf());

  GameObject* logic = SceneManager::FindByPath("Logic");
  EXPECT_EQ(logic->GetTransform()->LocalPosition(), (Vec3{1, 2, -3}));
  // One number scales x and y and leaves z at 1.
  EXPECT_EQ(logic->GetTransform()->LocalScale(), (Vec3{2, 2, 1}));
  auto* probe = logic->GetComponent<test::Probe>();
  EXPECT_EQ(probe->label, "안녕");
  // Fields and references were in place before Awake.
  EXPECT_EQ(probe->numberAtAwake, 7);
  EXPECT_TRUE(probe->buddyAtAwake);
  EXPECT_EQ(probe->buddy.Get(), SceneManager::FindByPath("Canvas/Panel/Save"));
  auto* box = logic->GetComponent<BoxCollider2D>();
  EXPECT_EQ(box->size, (Vec2{2, 3}));
  EXPECT_EQ(box->offset, (Vec2{0.5f, 0}));
}

TEST_F(LayoutBuilderTest, EventBindingsCallTheNamedMethods) {
  ASSERT_EQ(Build(kScene), "");
  auto* probe = SceneManager::FindByPath("Logic")->GetComponent<test::Probe>();
  SceneManager::FindByPath("Canvas/Panel/Save")->GetComponent<Button>()->Press();
  // The calls come in the order they are written in onClick, with the arguments converted to the
  // type each method takes: 2 arrives as a floating-point number.
  EXPECT_EQ(probe->calls, (std::vector<std::string>{"Ping", "Add 3", "Scale 2.000000", "Named hi"}));
  probe->calls.clear();
  // Check is inactive in the scene, yet its toggle can be changed and still reports it.
  auto* toggle = SceneManager::FindByPath("Canvas/Panel/Check")->GetComponent<Toggle>();
  toggle->SetIsOn(true);
  toggle->SetIsOn(false);
  // The binding gives no argument, so Switch receives the toggle's new state.
  EXPECT_EQ(probe->calls, (std::vector<std::string>{"Switch on", "Switch off"}));
}

// One faulty scene with the start of the message it must produce; label names the case when a
// check fails.
struct BadCase {
  const char* label;
  const char* xml;
  const char* expect;  // the whole "file:line: ..." prefix and a fragment
};

TEST_F(LayoutBuilderTest, WorldDrawablesTakeTheirSortingPlaceFromTheFile) {
  ASSERT_EQ(Build(R"xml(<Scene name="Test">
  <Object name="Stage">
    <SortingGroup sortingLayer="-1" sortingOrder="4"/>
    <Object name="Frame">
      <LineRenderer positions="-1 1 0  1 1 0, 1 -1 0" width="0.04" color="#00FF00" loop="True" sortingLayer="2" sortingOrder="7"/>
    </Object>
    <Object name="Picture">
      <SpriteRenderer sortingLayer="1" sortingOrder="3"/>
    </Object>
  </Object>
</Scene>)xml"),
            "");
  auto* group = SceneManager::FindByPath("Stage")->GetComponent<SortingGroup>();
  EXPECT_EQ(group->sortingLayer, -1);
  EXPECT_EQ(group->sortingOrder, 4);
  auto* line = SceneManager::FindByPath("Stage/Frame")->GetComponent<LineRenderer>();
  // Both spaces and commas separate the numbers: nine of them make three points.
  ASSERT_EQ(line->positions.size(), 3u);
  EXPECT_EQ(line->positions[2], Vec3(1, -1, 0));
  EXPECT_FLOAT_EQ(line->width, 0.04f);
  EXPECT_TRUE(line->loop);
  // The text does not mention this field, so the points are relative to the object by default.
  EXPECT_FALSE(line->useWorldSpace);
  EXPECT_EQ(line->sortingLayer, 2);
  EXPECT_EQ(line->sortingOrder, 7);
  auto* sprite = SceneManager::FindByPath("Stage/Picture")->GetComponent<SpriteRenderer>();
  EXPECT_EQ(sprite->sortingLayer, 1);
  EXPECT_EQ(sprite->sortingOrder, 3);
}

TEST_F(LayoutBuilderTest, FaultsAreReportedWithFileAndLine) {
  const BadCase cases[] = {
      {"unknown type", "<Scene>\n  <Object name=\"A\">\n    <Sparkle/>\n  </Object>\n</Scene>",
       "scenes/Test.xml:3: unknown component type 'Sparkle'"},
      {"unknown field", "<Scene>\n  <Object name=\"A\">\n\n    <Image colour=\"1 1 1\"/>\n  </Object>\n</Scene>",
       "scenes/Test.xml:4: unknown field 'colour' of Image"},
      {"malformed value", "<Scene>\n<Object name=\"A\">\n<Probe number=\"seven\"/>\n</Object>\n</Scene>",
       "scenes/Test.xml:3: number: expected an integer"},
      {"unknown object attribute", "<Scene>\n<Object name=\"A\" visible=\"yes\"/>\n</Scene>",
       "scenes/Test.xml:2: unknown attribute 'visible' of Object"},
      {"unresolved path", "<Scene>\n<Object name=\"A\">\n<Probe buddy=\"A/Nope\"/>\n</Object>\n</Scene>",
       "scenes/Test.xml:3: no object at path \"A/Nope\""},
      {"unknown method",
       "<Scene>\n<Object name=\"A\">\n<Probe/>\n<Button\n onClick=\"A:Probe.Pong\"/>\n</Object>\n</Scene>",
       "scenes/Test.xml:4: unknown method 'Pong' of Probe"},
      {"missing component", "<Scene>\n<Object name=\"A\">\n<Button onClick=\"A:Probe.Ping\"/>\n</Object>\n</Scene>",
       "scenes/Test.xml:3: no Probe on \"A\""},
      {"bad binding", "<Scene>\n<Object name=\"A\">\n<Button onClick=\"Ping\"/>\n</Object>\n</Scene>",
       "scenes/Test.xml:3: onClick: expected Path:Type.Method"},
      {"unknown enum", "<Scene>\n<Object name=\"A\">\n<Image type=\"Tiled\"/>\n</Object>\n</Scene>",
       "scenes/Test.xml:3: type: expected one of Simple, Sliced, Filled"},
      {"malformed xml", "<Scene>\n<Object name=\"A\">\n</Scene>", "scenes/Test.xml:3: "},
      {"wrong root", "<Prefab/>", "scenes/Test.xml:1: a scene file starts with <Scene>"},
      {"line points not in threes", "<Scene>\n<Object name=\"A\">\n<LineRenderer positions=\"0 0 0 1 1\"/>\n</Object>\n</Scene>",
       "scenes/Test.xml:3: positions: positions are x y z triples"},
  };
  // The cases share one engine, so anything left by a failed build could be found by the next one.
  for (const BadCase& c : cases) {
    std::string error = Build(c.xml);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test;
    // the rest of the message is free to vary.
    EXPECT_EQ(error.rfind(c.expect, 0), 0u) << c.label << ": got \"" << error << "\"";
    // Destruction is deferred, so objects of the failed build are gone only after a frame.
    engine.Step(1.0 / 60);
    // Nothing of the failed build stays.
    EXPECT_EQ(SceneManager::FindByPath("A"), nullptr) << c.label;
  }
}

}  // namespace
}  // namespace meow
