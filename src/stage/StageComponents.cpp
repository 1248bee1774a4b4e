/*
 * Lists the stage's component classes for the layout system: each chain gives a class its type
 * name and pairs field names, and for some classes method names, with C++ members.
 * RegisterStageComponents runs three groups in turn: placed objects with their tool frame, the
 * main screen, then the slot, capture and bar controls. The strings stand apart from the C++
 * names, so the compiler checks the members but not the spelling of the keys.
 */
#include "stage/StageComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/layout/FieldSetters.h"
#include "stage/CaptureCanvas.h"
#include "stage/CharButtonUI.h"
#include "stage/CharButtonViewUI.h"
#include "stage/ClearUtil.h"
#include "stage/Drag.h"
#include "stage/Friend.h"
#include "stage/HorizontalViewUI.h"
#include "stage/InMainManager.h"
#include "stage/MainCanvas.h"
#include "stage/MainTutorialCanvas.h"
#include "stage/ReverseUtil.h"
#include "stage/SLCanvas.h"
#include "stage/ScaleUtil.h"
#include "stage/SortTopUtil.h"
#include "stage/TMPObject.h"
#include "stage/Tools.h"
#include "stage/TransSliderUI.h"
#include "stage/UpDownButtonUI.h"

namespace meow {
namespace {

// Shared by the handle classes, whose sprites are bound in the same way. A class passed as H needs
// both members or the template does not compile; SortTopUtil, for one, inherits them from
// ToolHandle. friend_ and friendRoot are not bound here, because Tools::Allocate fills them at run
// time.
template <class H>
void RegisterHandle(const char* name) {
  // Either sprite may stay unset: ShowNormal and ShowPressed then leave the current picture in
  // place.
  ComponentType<H>(name).Field("sp_n", fields::Sprite(&H::sp_n)).Field("sp_p", fields::Sprite(&H::sp_p));
}

// The links between these objects are missing from the lists because code makes them:
// TMPObject::Init sets tmpObj on the parent's Drag, and Tools::Awake looks for the Friend among
// its parent's children.
void RegisterPlacedObjects() {
  // toolsTemplate goes through fields::String, so Friend holds text for it and not an object
  // reference like the other five entries. groupSeq and friendSeq, which StageOwnership reads, are
  // not set from here.
  ComponentType<Friend>("Friend")
      .Field("goFriendRoot", fields::Ref(&Friend::goFriendRoot))
      .Field("goRender", fields::Ref(&Friend::goRender))
      .Field("toolsTemplate", fields::String(&Friend::toolsTemplate))
      .Field("charSimpleObjectPool", fields::Ref(&Friend::charSimpleObjectPool))
      .Field("charPartSetting", fields::Ref(&Friend::charPartSetting))
      .Field("notOwnedMark", fields::Ref(&Friend::notOwnedMark));
  ComponentType<Drag>("Drag").Field("holdToEdit", fields::Bool(&Drag::holdToEdit));
  // tmp_text and col may be left out of a layout, since Awake then takes the Text and
  // BoxCollider2D of the same object. korean and japanese already have default face names in the
  // class.
  ComponentType<TMPObject>("TMPObject")
      .Field("korean", fields::String(&TMPObject::korean))
      .Field("japanese", fields::String(&TMPObject::japanese))
      .Field("tmp_text", fields::Ref(&TMPObject::tmp_text))
      .Field("col", fields::Ref(&TMPObject::col));
  // The order inside lines matters: Tools::Resize takes the index modulo 4 as the side, so entries
  // 0 to 3 become top, right, bottom and left. The handles are told apart by key, so their order
  // here has no effect on the corner each one gets.
  ComponentType<Tools>("Tools")
      .Field("sortingTopButton", fields::Ref(&Tools::sortingTopButton))
      .Field("scaleButton", fields::Ref(&Tools::scaleButton))
      .Field("reverseButton", fields::Ref(&Tools::reverseButton))
      .Field("clearButton", fields::Ref(&Tools::clearButton))
      .Field("lines", fields::RefList(&Tools::lines));
  // The template argument picks the class and the string its layout name, so the two have to be
  // changed together.
  RegisterHandle<SortTopUtil>("SortTopUtil");
  RegisterHandle<ScaleUtil>("ScaleUtil");
  RegisterHandle<ReverseUtil>("ReverseUtil");
  RegisterHandle<ClearUtil>("ClearUtil");
}

// Each alias serves the chain right below it, so an entry moved to another chain must change its
// prefix as well.
void RegisterMainScreen() {
  using I = InMainManager;
  // mainCamera is the camera that ToolHandle::PointerWorld and TMPObject::Update try first; when
  // it is unset both fall back to Camera::Main(). alertView is separate from the three other alert
  // references, and StagePictureOffer shows its messages through this one, staying silent when it
  // is unset.
  ComponentType<I>("InMainManager")
      .Field("charTrRoot", fields::Ref(&I::charTrRoot))
      .Field("charTemplate", fields::String(&I::charTemplate))
      .Field("objectTemplate", fields::String(&I::objectTemplate))
      .Field("textTemplate", fields::String(&I::textTemplate))
      .Field("BG", fields::Ref(&I::BG))
      .Field("bgNotOwnedMark", fields::Ref(&I::bgNotOwnedMark))
      .Field("mainCamera", fields::Ref(&I::mainCamera))
      .Field("mainCanvas", fields::Ref(&I::mainCanvas))
      .Field("alertView", fields::Ref(&I::alertView))
      .Field("SAlertView", fields::Ref(&I::SAlertView))
      .Field("slAlertView", fields::Ref(&I::slAlertView))
      .Field("captureAlertView", fields::Ref(&I::captureAlertView))
      .Field("mainTutorialCanvas", fields::Ref(&I::mainTutorialCanvas))
      .Field("undoButton", fields::Ref(&I::undoButton))
      .Field("redoButton", fields::Ref(&I::redoButton))
      .Method("Undo", &I::Undo)
      .Method("Redo", &I::Redo);
  // popUps, buttons and bannerChangeTransforms use fields::RefList and hold several references
  // under one key. Numbered names such as charContents1 and slContents4 are single references: the
  // digit is part of the key and does not index a list.
  ComponentType<MainTutorialCanvas>("MainTutorialCanvas")
      .Field("mainCanvas", fields::Ref(&MainTutorialCanvas::mainCanvas))
      .Field("popUps", fields::RefList(&MainTutorialCanvas::popUps))
      .Field("buttons", fields::RefList(&MainTutorialCanvas::buttons))
      .Field("bottomContents", fields::Ref(&MainTutorialCanvas::bottomContents))
      .Field("slContents", fields::Ref(&MainTutorialCanvas::slContents))
      .Field("charContents1", fields::Ref(&MainTutorialCanvas::charContents1))
      .Field("slContents4", fields::Ref(&MainTutorialCanvas::slContents4))
      .Field("AlertView7", fields::Ref(&MainTutorialCanvas::AlertView7))
      .Field("bannerChangeTransforms", fields::RefList(&MainTutorialCanvas::bannerChangeTransforms))
      .Method("PopupWithFunc", &MainTutorialCanvas::PopupWithFunc)
      .Method("PopupBack", &MainTutorialCanvas::PopupBack)
      .Method("Hide", &MainTutorialCanvas::Hide);

  using M = MainCanvas;
  // VerticalView and verticalViewUI are different keys bound to different members, so neither can
  // stand in for the other. OnUpDownButtonClick is also registered for UpDownButtonUI with that
  // class's own function, so a method name has a meaning only together with its type.
  ComponentType<M>("MainCanvas")
      .Field("charButtonViewUI", fields::Ref(&M::charButtonViewUI))
      .Field("VerticalView", fields::Ref(&M::VerticalView))
      .Field("verticalViewUI", fields::Ref(&M::verticalViewUI))
      .Field("menuContent", fields::Ref(&M::menuContent))
      .Field("dontTouchPanel", fields::Ref(&M::dontTouchPanel))
      .Field("slCanvas", fields::Ref(&M::slCanvas))
      .Field("captureCanvas", fields::Ref(&M::captureCanvas))
      .Field("alertView", fields::Ref(&M::alertView))
      .Field("settingView", fields::Ref(&M::settingView))
      .Field("goADView", fields::Ref(&M::goADView))
      .Field("storeView", fields::Ref(&M::storeView))
      .Field("itemGetPopupUI", fields::Ref(&M::itemGetPopupUI))
      .Field("fortuneWheelView", fields::Ref(&M::fortuneWheelView))
      .Field("moreGameView", fields::Ref(&M::moreGameView))
      .Field("fontSettingPanel", fields::Ref(&M::fontSettingPanel))
      .Field("coinText", fields::Ref(&M::coinText))
      .Field("upDown", fields::Ref(&M::upDown))
      .Field("rewardBtn", fields::Ref(&M::rewardBtn))
      .Field("fortuneWheelBtn", fields::Ref(&M::fortuneWheelBtn))
      .Field("settingBtn", fields::Ref(&M::settingBtn))
      .Field("moreGameBtn", fields::Ref(&M::moreGameBtn))
      .Field("clearBtn", fields::Ref(&M::clearBtn))
      .Field("bannerChangeTransforms", fields::RefList(&M::bannerChangeTransforms))
      .Method("OnUpDownButtonClick", &M::OnUpDownButtonClick)
      .Method("OnSettingClick", &M::OnSettingClick)
      .Method("OnMoreGameClick", &M::OnMoreGameClick)
      .Method("OnSaveLoadButtonClick", &M::OnSaveLoadButtonClick)
      .Method("OnCaptureButtonClick", &M::OnCaptureButtonClick)
      .Method("OnClearButtonClick", &M::OnClearButtonClick)
      .Method("OnClickMenu", &M::OnClickMenu);

  using V = CharButtonViewUI;
  // The two templates are stored as strings, unlike charContents and scrollRect, so a misspelt
  // template name does not show up while compiling.
  ComponentType<V>("CharButtonViewUI")
      .Field("charButtonTemplate", fields::String(&V::charButtonTemplate))
      .Field("newCharButtonTemplate", fields::String(&V::newCharButtonTemplate))
      .Field("charContents", fields::Ref(&V::charContents))
      .Field("scrollRect", fields::Ref(&V::scrollRect))
      .Field("alertView", fields::Ref(&V::alertView))
      .Method("OnMakingSceneClick", &V::OnMakingSceneClick);

  using B = CharButtonUI;
  // RemoveSlotButtonClick lacks the On prefix that the other four methods have, and its key
  // repeats that spelling. It is a different function from OnRemoveCharButtonClick.
  ComponentType<B>("CharButtonUI")
      .Field("charRootTemplate", fields::String(&B::charRootTemplate))
      .Field("partImageTemplate", fields::String(&B::partImageTemplate))
      .Field("multiRootTemplate", fields::String(&B::multiRootTemplate))
      .Field("nameText", fields::Ref(&B::nameText))
      .Field("slotNumText", fields::Ref(&B::slotNumText))
      .Field("contents", fields::Ref(&B::contents))
      .Field("BGObj", fields::Ref(&B::BGObj))
      .Field("BG", fields::Ref(&B::BG))
      .Field("objectImageTemplate", fields::String(&B::objectImageTemplate))
      .Field("selToggleImg", fields::Ref(&B::selToggleImg))
      .Method("OnSlotNamingButtonClick", &B::OnSlotNamingButtonClick)
      .Method("RemoveSlotButtonClick", &B::RemoveSlotButtonClick)
      .Method("OnNamingButtonClick", &B::OnNamingButtonClick)
      .Method("OnRemoveCharButtonClick", &B::OnRemoveCharButtonClick)
      .Method("OnModifyCharButtonClick", &B::OnModifyCharButtonClick);
}

// Several types here reuse key names: mainCanvas, alertView, OnMainButtonClick and the two arrow
// methods. Each is bound to the class of its own chain, so changing one binding leaves the others
// alone.
void RegisterSlotsAndCapture() {
  using S = SLCanvas;
  // mainCanvasObj and mainCanvas are separate bindings, and filling one does not fill the other.
  ComponentType<S>("SLCanvas")
      .Field("mainCanvasObj", fields::Ref(&S::mainCanvasObj))
      .Field("mainCanvas", fields::Ref(&S::mainCanvas))
      .Field("slContentsView", fields::Ref(&S::slContentsView))
      .Field("slotToggleTemplate", fields::String(&S::slotToggleTemplate))
      .Field("slotNumInputField", fields::Ref(&S::slotNumInputField))
      .Field("alertView", fields::Ref(&S::alertView))
      .Method("OnLeftArrowClick", &S::OnLeftArrowClick)
      .Method("OnRightArrowClick", &S::OnRightArrowClick)
      .Method("OnSaveClick", &S::OnSaveClick)
      .Method("OnLoadClick", &S::OnLoadClick)
      .Method("OnMainButtonClick", &S::OnMainButtonClick);

  using C = CaptureCanvas;
  // Three camera references are kept apart here. mainCamera has the same key as in InMainManager
  // but is a member of this class, so a layout sets each of them separately.
  ComponentType<C>("CaptureCanvas")
      .Field("mainCanvas", fields::Ref(&C::mainCanvas))
      .Field("alertView", fields::Ref(&C::alertView))
      .Field("mainCamera", fields::Ref(&C::mainCamera))
      .Field("tranRenderCamera", fields::Ref(&C::tranRenderCamera))
      .Field("fullRenderCamera", fields::Ref(&C::fullRenderCamera))
      .Field("goBG", fields::Ref(&C::goBG))
      .Field("transSliderUI", fields::Ref(&C::transSliderUI))
      .Field("dontTouch", fields::Ref(&C::dontTouch))
      .Field("doubleSizeToggle", fields::Ref(&C::doubleSizeToggle))
      .Method("TakeScreenShot", &C::TakeScreenShot)
      .Method("OnMainButtonClick", &C::OnMainButtonClick);

  using T = TransSliderUI;
  ComponentType<T>("TransSliderUI")
      .Field("goCaptureCanvas", fields::Ref(&T::goCaptureCanvas))
      .Field("toggle", fields::Ref(&T::toggle))
      .Field("image", fields::Ref(&T::image))
      .Field("stageBG", fields::Ref(&T::stageBG))
      .Method("OnTransValueButtonClick", &T::OnTransValueButtonClick);

  using H = HorizontalViewUI;
  // H is an alias local to this function and has nothing to do with the template parameter of
  // RegisterHandle. charButtonTemplate is also a key of CharButtonViewUI, again with a separate
  // member behind it.
  ComponentType<H>("HorizontalViewUI")
      .Field("charButtonTemplate", fields::String(&H::charButtonTemplate))
      .Field("HorizontalContentView", fields::Ref(&H::HorizontalContentView))
      .Field("charBoxNumField", fields::Ref(&H::charBoxNumField))
      .Field("alertView", fields::Ref(&H::alertView))
      .Method("OnLeftArrowClick", &H::OnLeftArrowClick)
      .Method("OnRightArrowClick", &H::OnRightArrowClick);

  using U = UpDownButtonUI;
  ComponentType<U>("UpDownButtonUI")
      .Field("image", fields::Ref(&U::image))
      .Field("button", fields::Ref(&U::button))
      .Field("BottomToolBar", fields::Ref(&U::BottomToolBar))
      .Method("OnUpDownButtonClick", &U::OnUpDownButtonClick);
}

}  // namespace

// The one function here with external linkage. The three groups register eighteen different types
// and none of them twice, so a new type belongs in exactly one group.
void RegisterStageComponents() {
  RegisterPlacedObjects();
  RegisterMainScreen();
  RegisterSlotsAndCapture();
}

}  // namespace meow
