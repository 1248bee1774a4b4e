#include "ui/UiKitComponents.h"

#include <sstream>
#include <string>

#include "engine/core/ComponentRegistry.h"
#include "ui/AlertView.h"
#include "ui/SAlertViewUI.h"
#include "ui/SetUIAnimator.h"
#include "ui/UIAnimator.h"

namespace meow {

namespace {

// Field setter for a reference to another object of the file, or to a
// component of type C on it.
template <class T, class C>
auto RefField(Ref<C> T::*member) {
  return [member](T& owner, const FieldValue& value) {
    Ref<T> self(&owner);
    const std::string path = value.String();
    value.ObjectRef([self, member, path](GameObject* object) {
      if (!self) return;
      if (!object) throw LayoutError("no object at '" + path + "'");
      if constexpr (std::is_same_v<C, GameObject>) {
        self.Get()->*member = object;
      } else if constexpr (std::is_same_v<C, Transform>) {
        self.Get()->*member = object->GetTransform();
      } else {
        C* component = object->GetComponent<C>();
        if (!component) throw LayoutError("'" + path + "' lacks the component the field needs");
        self.Get()->*member = component;
      }
    });
  };
}

void RegisterAlertView() {
  ComponentType<AlertView>("AlertView")
      .Field("goPanel", RefField(&AlertView::goPanel))
      .Field("nomalTextPosition", RefField(&AlertView::nomalTextPosition))
      .Field("okTextPosition", RefField(&AlertView::okTextPosition))
      .Field("inputTextPosition", RefField(&AlertView::inputTextPosition))
      .Field("imageTextPosition", RefField(&AlertView::imageTextPosition))
      .Field("imagePosition", RefField(&AlertView::imagePosition))
      .Field("imagePositionWithButton", RefField(&AlertView::imagePositionWithButton))
      .Field("thisText", RefField(&AlertView::thisText))
      .Field("inputField", RefField(&AlertView::inputField))
      .Field("okButton", RefField(&AlertView::okButton))
      .Field("noButton", RefField(&AlertView::noButton))
      .Field("okButtonText", RefField(&AlertView::okButtonText))
      .Field("noButtonText", RefField(&AlertView::noButtonText))
      .Field("chkButtonText", RefField(&AlertView::chkButtonText))
      .Field("BackImgObj", RefField(&AlertView::BackImgObj))
      .Field("ItemImg", RefField(&AlertView::ItemImg))
      .Field("checkObj", RefField(&AlertView::checkObj))
      .Field("oknoObj", RefField(&AlertView::oknoObj))
      .Method("OnPressOKButton", &AlertView::OnPressOKButton)
      .Method("OnPressCancelButton", &AlertView::OnPressCancelButton)
      .Method("OnCheckButtonClick", &AlertView::OnCheckButtonClick)
      .Method("OnDismissButtonClick", &AlertView::OnDismissButtonClick);
}

void RegisterToast() {
  ComponentType<SAlertViewUI>("SAlertViewUI").Field("thisText", RefField(&SAlertViewUI::thisText));
}

// "trigger:Pulse|Wiggle:duration:amount", several separated by spaces.
std::vector<UIAnimator::State> AnimatorStates(const FieldValue& value) {
  std::vector<UIAnimator::State> states;
  std::istringstream entries(value.String());
  std::string entry;
  while (entries >> entry) {
    std::istringstream parts(entry);
    std::string trigger, motion, duration, amount;
    std::getline(parts, trigger, ':');
    std::getline(parts, motion, ':');
    std::getline(parts, duration, ':');
    std::getline(parts, amount, ':');
    UIAnimator::State state;
    state.trigger = trigger;
    if (motion == "Wiggle") {
      state.motion = UIAnimator::Motion::Wiggle;
      state.amount = 10;
    } else if (motion != "Pulse") {
      throw LayoutError("unknown animator motion in '" + entry + "'");
    }
    if (!duration.empty()) state.duration = FieldValue(duration, value.Context()).Float();
    if (!amount.empty()) state.amount = FieldValue(amount, value.Context()).Float();
    states.push_back(state);
  }
  return states;
}

void RegisterAnimators() {
  ComponentType<UIAnimator>("UIAnimator").Field("states", [](UIAnimator& a, const FieldValue& v) {
    a.states = AnimatorStates(v);
  });
  ComponentType<SetUIAnimator>("SetUIAnimator")
      .Field("aniTriggerName", [](SetUIAnimator& s, const FieldValue& v) { s.aniTriggerName = v.String(); })
      .Field("aniCooldown", [](SetUIAnimator& s, const FieldValue& v) { s.aniCooldown = v.Float(); })
      .Field("notAni", [](SetUIAnimator& s, const FieldValue& v) { s.notAni = v.Bool(); })
      .Field("loopTrigger", [](SetUIAnimator& s, const FieldValue& v) { s.loopTrigger = v.Bool(); });
}

}  // namespace

void RegisterUiKitComponents() {
  RegisterAlertView();
  RegisterToast();
  RegisterAnimators();
}

}  // namespace meow
