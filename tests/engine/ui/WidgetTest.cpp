/*
 * Drives toggles, a scroll view and an input field the way a user does, with pointer gestures and
 * a screen keyboard. A gesture helper queues one pointer action and runs a frame, so its effect
 * can be checked right after the call; keyboard input needs an explicit Step before the field
 * takes it over. The fixtures use a 1080 x 1920 screen, where one canvas unit is one pixel, so
 * touch points can be worked out directly from the widget sizes. Listeners count clicks or record
 * values, which shows the order and number of events as well as the final state.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestWorld.h"
#include "engine/core/ScreenKeyboard.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/TextDisplay.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

namespace meow {
namespace {

// Stands in for a text widget: it can sit in the UI tree as a graphic, and it keeps the last
// string it was given so that a test can read what would be on screen.
class FakeText : public Graphic, public TextDisplay {
 public:
  std::string shown;
  void ShowText(const std::string& text) override { shown = text; }
};

class WidgetTest : public ::testing::Test {
 protected:
  WidgetTest() {
    // Set before the canvas is made and stepped, as the touch points in the tests are worked out
    // for this size.
    Input::SetScreenSize({1080, 1920});
    canvas = world.MakeCanvas();
  }
  test::UiTestWorld world;
  GameObject* canvas = nullptr;
};

TEST_F(WidgetTest, ToggleGroupKeepsExactlyOneOn) {
  GameObject* groupObject = test::UiTestWorld::MakeRect(canvas, "Tabs", {0.5f, 0.5f}, {0, 0}, {600, 100});
  auto* group = groupObject->AddComponent<ToggleGroup>();
  std::vector<Toggle*> toggles;
  std::vector<std::string> changes;
  for (int i = 0; i < 3; ++i) {
    GameObject* go =
        test::UiTestWorld::MakeImage(groupObject, "Tab" + std::to_string(i), {0, 0.5f}, {i * 200.0f, 0}, {200, 100});
    auto* t = go->AddComponent<Toggle>();
    t->SetGroup(group);
    // The index is captured by value because the loop variable is gone when the event fires. An
    // entry such as "1+" means that toggle 1 went on.
    t->onValueChanged.AddListener([&changes, i](bool on) { changes.push_back(std::to_string(i) + (on ? "+" : "-")); });
    toggles.push_back(t);
  }
  world.Step();
  // None was on: the group switches the first on.
  EXPECT_TRUE(toggles[0]->IsOn());
  // Drops the entries from the setup, so the next check sees the tap's events alone.
  changes.clear();

  // The group spans x 240 to 840 and each tab is 200 wide, so tab 1 covers 440 to 640 and its
  // middle is 540.
  world.Tap({240 + 200 + 100, 960});  // tab 1
  // The old toggle goes off before the new one comes on.
  EXPECT_EQ(changes, (std::vector<std::string>{"0-", "1+"}));
  EXPECT_EQ(group->ActiveToggles(), (std::vector<Toggle*>{toggles[1]}));

  changes.clear();
  world.Tap({240 + 200 + 100, 960});  // tab 1 again: stays on
  EXPECT_TRUE(changes.empty());
  EXPECT_TRUE(toggles[1]->IsOn());

  // From here a tap on the lit toggle may leave the group with none on.
  group->allowSwitchOff = true;
  world.Tap({240 + 200 + 100, 960});
  EXPECT_FALSE(group->AnyTogglesOn());

  toggles[2]->SetIsOn(true);
  // Setting a toggle from code obeys the group as a tap does: toggle 2 goes off when toggle 0 goes
  // on.
  toggles[0]->SetIsOn(true);
  EXPECT_EQ(group->ActiveToggles(), (std::vector<Toggle*>{toggles[0]}));
}

TEST_F(WidgetTest, ToggleMarkFollowsTheState) {
  GameObject* go = test::UiTestWorld::MakeImage(canvas, "Check", {0.5f, 0.5f}, {0, 0}, {100, 100});
  GameObject* mark = test::UiTestWorld::MakeImage(go, "Mark", {0.5f, 0.5f}, {0, 0}, {50, 50});
  auto* toggle = go->AddComponent<Toggle>();
  toggle->graphic = mark->GetComponent<Image>();
  world.Step();
  EXPECT_EQ(mark->GetComponent<Image>()->DrawColor().a, 0);
  // This point is on the mark too, which lies in front as a child; the tap still has to reach the
  // toggle on the parent.
  world.Tap({540, 960});
  EXPECT_TRUE(toggle->IsOn());
  EXPECT_EQ(mark->GetComponent<Image>()->DrawColor().a, 1);
}

// Adds a scroll view to the widget fixture. The viewport covers x 340 to 740 and y 760 to 1160;
// the content is 1000 high, so 600 of it is hidden and that is the full scroll range. Inertia is
// off by default here, so that positions after a release are exact.
class ScrollTest : public WidgetTest {
 protected:
  ScrollTest() {
    // A 400 x 400 viewport in the middle of the screen, content 400 x 1000 at its top.
    view = test::UiTestWorld::MakeImage(canvas, "Scroll", {0.5f, 0.5f}, {0, 0}, {400, 400});
    view->AddComponent<Mask>();
    scroll = view->AddComponent<ScrollRect>();
    scroll->horizontal = false;
    scroll->inertia = false;
    GameObject* contentObject = test::UiTestWorld::MakeRect(view, "Content", {0.5f, 1}, {0, 0}, {400, 1000});
    content = dynamic_cast<RectTransform*>(contentObject->GetTransform());
    scroll->content = content;
    // Its top is 50 below the content's top, so it covers y 1010 to 1110 before any scrolling.
    GameObject* item = test::UiTestWorld::MakeImage(contentObject, "Item", {0.5f, 1}, {0, -50}, {400, 100});
    button = item->AddComponent<Button>();
    button->onClick.AddListener([this] { ++clicks; });
    // Lays out the tree once, so tests can read rects and touch widgets straight away.
    world.Step();
  }
  // The upper edge in screen pixels: 1160 when scrolled to the top and 1760 at the bottom, as the
  // content moves up.
  float ContentTop() { return content->WorldRect().y + content->WorldRect().height; }

  GameObject* view = nullptr;
  ScrollRect* scroll = nullptr;
  RectTransform* content = nullptr;
  Button* button = nullptr;
  int clicks = 0;
};

TEST_F(ScrollTest, DragScrollsAndTakesTheGestureFromTheButton) {
  EXPECT_FLOAT_EQ(ContentTop(), 1160);
  EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1);
  world.Press({540, 1100});   // on the item button
  world.MoveTo({540, 1103});  // under the drag threshold
  EXPECT_FALSE(world.events.IsDragging());
  world.MoveTo({540, 1300});
  EXPECT_TRUE(world.events.IsDragging());
  // The start of the drag takes the press away from the button, which is why the release below
  // does not click.
  EXPECT_FALSE(button->IsPressed());
  world.Release({540, 1300});
  EXPECT_EQ(clicks, 0);
  // The whole way from the press point counts, 1300 - 1100 = 200, including the part under the
  // threshold.
  EXPECT_FLOAT_EQ(ContentTop(), 1160 + 200);
  // 1 is the top and 0 the bottom, so 200 of the 600 range leaves about 0.667.
  EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1 - 200.0f / 600, 1e-4f);
}

TEST_F(ScrollTest, DragIsClampedAtBothEnds) {
  // Just below the item's lower edge at 1010, so this press lands on the viewport and not on the
  // button.
  world.Press({540, 1000});
  world.MoveTo({540, 700});  // pulling down past the top
  world.Release({540, 700});
  EXPECT_FLOAT_EQ(ContentTop(), 1160);
  world.Press({540, 800});
  // 1100 pixels of movement against a range of 600, so the content has to stop early.
  world.MoveTo({540, 1900});  // far up past the bottom
  world.Release({540, 1900});
  EXPECT_FLOAT_EQ(content->WorldRect().y, 760);  // content bottom meets the viewport bottom
  EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 0);
}

TEST_F(ScrollTest, InertiaCarriesOnAfterReleaseAndStopsAtTheEnd) {
  scroll->inertia = true;
  world.Press({540, 900});
  world.MoveTo({540, 920});
  world.MoveTo({540, 960});  // 40 pixels in the last frame: 2400 per second
  // Released at the point of the last move: this frame adds no distance, yet the speed gained
  // before must last.
  world.Release({540, 960});
  float released = ContentTop();
  world.Step();
  float next = ContentTop();
  EXPECT_GT(next, released);
  // Ten seconds of frames, enough to cover the 540 or so pixels left after the drag.
  world.Step(600);
  EXPECT_FLOAT_EQ(content->WorldRect().y, 760);  // carried to the bottom end, no further
  // Exactly zero, so nothing keeps pushing against the end.
  EXPECT_EQ(scroll->Velocity(), (Vec2{0, 0}));
}

TEST_F(ScrollTest, NormalizedPositionMovesTheContent) {
  scroll->SetVerticalNormalizedPosition(0.5f);
  // Half of the 600 range.
  EXPECT_FLOAT_EQ(ContentTop(), 1160 + 300);
  scroll->SetVerticalNormalizedPosition(7);  // clamped to 1
  EXPECT_FLOAT_EQ(ContentTop(), 1160);
}

TEST_F(ScrollTest, ItemOutsideTheViewportIsNotHit) {
  world.Tap({540, 1100});
  EXPECT_EQ(clicks, 1);
  scroll->SetVerticalNormalizedPosition(0);  // item scrolled up out of the mask
  world.Step();
  world.Tap({540, 1170});
  EXPECT_EQ(clicks, 1);
}

TEST_F(ScrollTest, ScrollIntoViewRevealsAnItemWithinTheContentEnds) {
  // Its top 850 below the content top: 210..310 on screen, under the view (760..1160).
  GameObject* deep = test::UiTestWorld::MakeRect(content->GetGameObject(), "Deep", {0.5f, 1}, {0, -850}, {400, 100});
  auto* deepRect = dynamic_cast<RectTransform*>(deep->GetTransform());
  // The fixture keeps no pointer to the item, so it is reached through its button.
  auto* itemRect = dynamic_cast<RectTransform*>(button->GetGameObject()->GetTransform());
  world.Step();
  EXPECT_FALSE(scroll->Shows(*deepRect));
  EXPECT_TRUE(scroll->Shows(*itemRect));
  // The return value tells that the item belongs to the content, not that anything moved.
  EXPECT_TRUE(scroll->ScrollIntoView(*itemRect));  // already shown: stays
  EXPECT_FLOAT_EQ(ContentTop(), 1160);
  ASSERT_TRUE(scroll->ScrollIntoView(*deepRect));  // least move: its bottom meets the view's bottom
  // The item's bottom has to rise from 210 to the view's bottom at 760, which is 550.
  EXPECT_FLOAT_EQ(ContentTop(), 1160 + 550);
  EXPECT_TRUE(scroll->Shows(*deepRect));
  EXPECT_FALSE(scroll->Shows(*itemRect));
  // Centring would move its middle from 260 to 960, a scroll of 700. The range ends at 600, so the
  // item stops at 810 to 910, still fully in view.
  ASSERT_TRUE(scroll->ScrollIntoView(*deepRect, true));  // centring would pass the content's bottom end
  EXPECT_FLOAT_EQ(content->WorldRect().y, 760);
  EXPECT_TRUE(scroll->Shows(*deepRect));
  // The item's middle is at 1060 with the content at the top, already above the view's middle of
  // 960; bringing it down would need a scroll of -100, so it stops at 0.
  ASSERT_TRUE(scroll->ScrollIntoView(*itemRect, true));  // centring would pass the top end
  EXPECT_FLOAT_EQ(ContentTop(), 1160);
  auto* viewRect = dynamic_cast<RectTransform*>(view->GetTransform());
  EXPECT_FALSE(scroll->ScrollIntoView(*viewRect));  // not in the content
  EXPECT_FLOAT_EQ(ContentTop(), 1160);
}

TEST_F(WidgetTest, InputFieldFiltersDigitsAndEndsEdit) {
  GameObject* go = test::UiTestWorld::MakeImage(canvas, "Input", {0.5f, 0.5f}, {0, 0}, {400, 100});
  GameObject* label = test::UiTestWorld::MakeRect(go, "Text", {0.5f, 0.5f}, {0, 0}, {400, 100});
  auto* text = label->AddComponent<FakeText>();
  // The label and the hint cover the field. Neither may take the tap, so that it lands on the
  // field's own image.
  text->raycastTarget = false;
  GameObject* hint = test::UiTestWorld::MakeImage(go, "Placeholder", {0.5f, 0.5f}, {0, 0}, {400, 100});
  hint->GetComponent<Image>()->raycastTarget = false;
  auto* field = go->AddComponent<InputField>();
  field->contentType = InputField::ContentType::IntegerNumber;
  field->characterLimit = 4;
  field->textComponent = text;
  field->placeholder = hint->GetComponent<Image>();
  std::vector<std::string> values, ends;
  field->onValueChanged.AddListener([&](const std::string& v) { values.push_back(v); });
  field->onEndEdit.AddListener([&](const std::string& v) { ends.push_back(v); });
  world.Step();
  EXPECT_TRUE(hint->ActiveSelf());

  world.Tap({540, 960});
  auto keyboard = ScreenKeyboard::Current();
  ASSERT_TRUE(keyboard && keyboard->Active());
  // The letter is dropped, and the filtered text also goes back to the keyboard, so that both hold
  // "12" and later typing adds to the right string.
  keyboard->Type("1a2");
  world.Step();
  EXPECT_EQ(field->Text(), "12");
  EXPECT_EQ(keyboard->Text(), "12");
  EXPECT_EQ(text->shown, "12");
  EXPECT_FALSE(hint->ActiveSelf());
  // "12" and "3456" make six digits, cut to the limit of four.
  keyboard->Type("3456");
  world.Step();
  EXPECT_EQ(field->Text(), "1234");
  keyboard->Close(ScreenKeyboard::Status::Done);
  world.Step();
  // One change per frame with the filtered result, not one per typed character; closing adds no
  // further entry.
  EXPECT_EQ(values, (std::vector<std::string>{"12", "1234"}));
  EXPECT_EQ(ends, (std::vector<std::string>{"1234"}));
  EXPECT_FALSE(field->IsEditing());

  // A cancelled edit restores the text.
  world.Tap({540, 960});
  ScreenKeyboard::Current()->Type("9");
  world.Step();
  ScreenKeyboard::Current()->Close(ScreenKeyboard::Status::Canceled);
  world.Step();
  EXPECT_EQ(field->Text(), "1234");
  EXPECT_EQ(ends.back(), "1234");
}

// Hangul being composed by an input method shows after the text but is not
// part of it until it is committed.
TEST_F(WidgetTest, InputFieldShowsTheCompositionWithoutKeepingIt) {
  GameObject* go = test::UiTestWorld::MakeImage(canvas, "Input", {0.5f, 0.5f}, {0, 0}, {400, 100});
  GameObject* label = test::UiTestWorld::MakeRect(go, "Text", {0.5f, 0.5f}, {0, 0}, {400, 100});
  auto* text = label->AddComponent<FakeText>();
  text->raycastTarget = false;
  auto* field = go->AddComponent<InputField>();
  field->textComponent = text;
  world.Step();
  world.Tap({540, 960});
  auto keyboard = ScreenKeyboard::Current();
  ASSERT_TRUE(keyboard && keyboard->Active());
  keyboard->Type("고");
  keyboard->SetComposition("양");
  // The field picks up the committed text and the composition together in this frame.
  world.Step();
  EXPECT_EQ(text->shown, "고양");
  EXPECT_EQ(field->Text(), "고");
  keyboard->Type("양");  // committed: the composition ends
  world.Step();
  EXPECT_EQ(keyboard->Composition(), "");
  // The same string as before, but now all of it is text. Had the old composition stayed, the last
  // syllable would show twice.
  EXPECT_EQ(text->shown, "고양");
  EXPECT_EQ(field->Text(), "고양");
  keyboard->SetComposition("이");
  // Lets the field see the open composition first, so the close below has something to drop.
  world.Step();
  keyboard->Close(ScreenKeyboard::Status::Done);  // closing drops what was not committed
  world.Step();
  EXPECT_EQ(text->shown, "고양");
  EXPECT_EQ(field->Text(), "고양");
}

}  // namespace
}  // namespace meow
