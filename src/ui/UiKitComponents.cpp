/*
 * Registers the kit's components under string names, together with the fields and handlers that
 * layout data can refer to. Most fields use ready-made setters; the animator's state list has its
 * own small text parser, which rejects an unknown motion with a LayoutError.
 */
#include "ui/UiKitComponents.h"

#include <sstream>
#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/layout/FieldSetters.h"
#include "ui/AlertView.h"
#include "ui/SAlertViewUI.h"
#include "ui/SetUIAnimator.h"
#include "ui/UIAnimator.h"

namespace meow {

namespace {

// The strings are independent of the C++ names: renaming a member leaves its key as it was, while
// changing a key breaks data written with the old one. The delegates are not registered, since
// ApplyOptions sets them at run time.
void RegisterAlertView() {
  ComponentType<AlertView>("AlertView")
      .Field("goPanel", fields::Ref(&AlertView::goPanel))
      .Field("nomalTextPosition", fields::Ref(&AlertView::nomalTextPosition))
      .Field("okTextPosition", fields::Ref(&AlertView::okTextPosition))
      .Field("inputTextPosition", fields::Ref(&AlertView::inputTextPosition))
      .Field("imageTextPosition", fields::Ref(&AlertView::imageTextPosition))
      .Field("imagePosition", fields::Ref(&AlertView::imagePosition))
      .Field("imagePositionWithButton", fields::Ref(&AlertView::imagePositionWithButton))
      .Field("thisText", fields::Ref(&AlertView::thisText))
      .Field("inputField", fields::Ref(&AlertView::inputField))
      .Field("okButton", fields::Ref(&AlertView::okButton))
      .Field("noButton", fields::Ref(&AlertView::noButton))
      .Field("okButtonText", fields::Ref(&AlertView::okButtonText))
      .Field("noButtonText", fields::Ref(&AlertView::noButtonText))
      .Field("chkButtonText", fields::Ref(&AlertView::chkButtonText))
      .Field("BackImgObj", fields::Ref(&AlertView::BackImgObj))
      .Field("ItemImg", fields::Ref(&AlertView::ItemImg))
      .Field("checkObj", fields::Ref(&AlertView::checkObj))
      .Field("oknoObj", fields::Ref(&AlertView::oknoObj))
      .Method("OnPressOKButton", &AlertView::OnPressOKButton)
      .Method("OnPressCancelButton", &AlertView::OnPressCancelButton)
      .Method("OnCheckButtonClick", &AlertView::OnCheckButtonClick)
      .Method("OnDismissButtonClick", &AlertView::OnDismissButtonClick);
}

void RegisterToast() {
  ComponentType<SAlertViewUI>("SAlertViewUI").Field("thisText", fields::Ref(&SAlertViewUI::thisText));
}

// "trigger:Pulse|Wiggle:duration:amount", several separated by spaces.
std::vector<UIAnimator::State> AnimatorStates(const FieldValue& value) {
  // For example, "pop:Pulse:0.5:0.2 shake:Wiggle" gives a pulse of 0.5 s with 0.2 extra scale, and
  // a wiggle with the default 0.4 s and 10 degrees.
  std::vector<UIAnimator::State> states;
  std::istringstream entries(value.String());
  std::string entry;
  // Splits at whitespace, so a trigger name cannot contain a space, and an empty value gives an
  // empty list.
  while (entries >> entry) {
    std::istringstream parts(entry);
    std::string trigger, motion, duration, amount;
    // Parts that are absent stay empty strings, and text after a fourth colon is ignored.
    std::getline(parts, trigger, ':');
    std::getline(parts, motion, ':');
    std::getline(parts, duration, ':');
    std::getline(parts, amount, ':');
    UIAnimator::State state;
    state.trigger = trigger;
    if (motion == "Wiggle") {
      state.motion = UIAnimator::Motion::Wiggle;
      // The struct's default of 0.12 suits a scale, not degrees. This is set before the amount is
      // parsed, so an explicit amount still wins.
      state.amount = 10;
    } else if (motion != "Pulse") {
      // A missing motion ends up here too: "pop" alone throws, because the empty string is not
      // "Pulse".
      throw LayoutError("unknown animator motion in '" + entry + "'");
    }
    // Wrapping the piece in a FieldValue reuses its number parsing and passes on the context of
    // the whole value.
    if (!duration.empty()) state.duration = FieldValue(duration, value.Context()).Float();
    if (!amount.empty()) state.amount = FieldValue(amount, value.Context()).Float();
    states.push_back(state);
  }
  return states;
}

void RegisterAnimators() {
  ComponentType<UIAnimator>("UIAnimator").Field("states", [](UIAnimator& a, const FieldValue& v) {
    // Replaces the whole list; if parsing throws, the assignment is not reached and the old states
    // remain.
    a.states = AnimatorStates(v);
  });
  // `animator` has no field here because OnEnable overwrites it with the object's own UIAnimator.
  ComponentType<SetUIAnimator>("SetUIAnimator")
      .Field("aniTriggerName", fields::String(&SetUIAnimator::aniTriggerName))
      .Field("aniCooldown", fields::Float(&SetUIAnimator::aniCooldown))
      .Field("notAni", fields::Bool(&SetUIAnimator::notAni))
      .Field("loopTrigger", fields::Bool(&SetUIAnimator::loopTrigger));
}

}  // namespace

void RegisterUiKitComponents() {
  RegisterAlertView();
  RegisterToast();
  RegisterAnimators();
}

}  // namespace meow
