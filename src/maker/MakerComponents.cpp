/*
 * Makes the maker components known to the component registry, along with the fields and methods
 * that can be reached by name. Each binding pairs a string with a member, so a string has to match
 * the data that uses it even if the C++ member is renamed. Local functions group the bindings by
 * area, and RegisterMakerComponents runs them after the game components. Much of the state that
 * the classes work out while running, such as the current selection, is left unbound.
 */
#include "maker/MakerComponents.h"

#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/layout/FieldSetters.h"
#include "game/GameComponents.h"
#include "maker/ArrowImageUI.h"
#include "maker/CharPartSetting.h"
#include "maker/CharPartUse.h"
#include "maker/CharSimpleObjectPool.h"
#include "maker/ChildSpriteToggleUI.h"
#include "maker/FontSettingView.h"
#include "maker/InMakingManager.h"
#include "maker/ItemTypeButtonUI.h"
#include "maker/MakingCanvas.h"
#include "maker/OrderTypeButtonUI.h"
#include "maker/SimpleObjectPool.h"
#include "maker/SpriteToggleInButton.h"
#include "maker/VerticalViewUI.h"
#include "maker/charPartUI.h"

namespace meow {
namespace {

void RegisterPartRules() {
  ComponentType<CharPartSetting>("CharPartSetting")
      .Field("charSimpleObjectPool", fields::Ref(&CharPartSetting::charSimpleObjectPool));
  // The class gives both template names a default, which stays in force when no value is set. The
  // object maps are not bound, since they hold parts created while running.
  ComponentType<CharSimpleObjectPool>("CharSimpleObjectPool")
      .Field("partTemplate", fields::String(&CharSimpleObjectPool::partTemplate))
      .Field("containerTemplate", fields::String(&CharSimpleObjectPool::containerTemplate));
  // Registered by name alone, with no fields to set from outside.
  ComponentType<CharPartUse>("CharPartUse");
  ComponentType<charPartUI>("charPartUI").Field("charPartSibling", fields::Int(&charPartUI::charPartSibling));
}

void RegisterTextColourPanel() {
  using F = FontSettingView;
  // OnColorButtonClick takes the swatch index as an int and ignores one outside the colour array.
  // prevColBtn is not bound because OnEnable sets it from the stored preference.
  ComponentType<F>("FontSettingView")
      .Field("goFontSettingPanel", fields::Ref(&F::goFontSettingPanel))
      .Field("checkColorImg", fields::RefList(&F::checkColorImg))
      .Field("verticalViewUI", fields::Ref(&F::verticalViewUI))
      .Method("OnColorButtonClick", &F::OnColorButtonClick)
      .Method("DisMiss", &F::DisMiss);
}

void RegisterBrowser() {
  using B = ItemTypeButtonUI;
  // isLock and thisItemType are not bound: a new button starts locked with nomalItem until code
  // changes them. checkCount is bound and limits how many entries of adCheckObj SetCheckAD can
  // show.
  ComponentType<B>("ItemTypeButtonUI")
      .Field("MaskImage", fields::Ref(&B::MaskImage))
      .Field("itemTypeButtonUI", fields::Ref(&B::itemTypeButtonUI))
      .Field("buttonImage", fields::Ref(&B::buttonImage))
      .Field("itemTypeButtonBackUI", fields::Ref(&B::itemTypeButtonBackUI))
      .Field("buttonBackImage", fields::Ref(&B::buttonBackImage))
      .Field("adItemLockObj", fields::Ref(&B::adItemLockObj))
      .Field("adItemLockImage", fields::Ref(&B::adItemLockImage))
      .Field("storeItemLockObj", fields::Ref(&B::storeItemLockObj))
      .Field("storeItemLockImage", fields::Ref(&B::storeItemLockImage))
      .Field("spItemLockObj", fields::Ref(&B::spItemLockObj))
      .Field("spItemLockImage", fields::Ref(&B::spItemLockImage))
      .Field("wheelItemLockObj", fields::Ref(&B::wheelItemLockObj))
      .Field("wheelItemLockImage", fields::Ref(&B::wheelItemLockImage))
      .Field("adCheckObj", fields::RefList(&B::adCheckObj))
      .Field("checkCount", fields::Int(&B::checkCount))
      .Field("adPiecesText", fields::Ref(&B::adPiecesText))
      .Field("deemObject", fields::Ref(&B::deemObject));

  using O = OrderTypeButtonUI;
  // OnClickToggle is bound as a method, so it can be attached by name in the same way as the panel
  // methods above.
  ComponentType<O>("OrderTypeButtonUI")
      .Field("spToggleUI", fields::Ref(&O::spToggleUI))
      .Field("orderTypeButton", fields::Ref(&O::orderTypeButton))
      .Field("orderTypeButtonImage", fields::Ref(&O::orderTypeButtonImage))
      .Field("deemImage", fields::Ref(&O::deemImage))
      .Field("StoreImgObj", fields::Ref(&O::StoreImgObj))
      .Field("StoreImg", fields::Ref(&O::StoreImg))
      .Field("startButton", fields::Bool(&O::startButton))
      .Method("OnClickToggle", &O::OnClickToggle);

  using S = ChildSpriteToggleUI;
  // childImages may be left out, in which case Start collects the children. lastWord has to be "n"
  // or "off", because Start builds no sprite lists for another value. Those lists are not bound,
  // since Start clears them anyway.
  ComponentType<S>("ChildSpriteToggleUI")
      .Field("childImages", fields::RefList(&S::childImages))
      .Field("lastWord", fields::String(&S::lastWord))
      .Field("selBtn", fields::Int(&S::selBtn))
      .Field("exceptSel", [](S& strip, const FieldValue& value) {
        // Clearing first makes the given list replace the old one instead of adding to it.
        strip.exceptSel.clear();
        // The numbers arrive as floats and the cast drops any fraction, so 2.0 becomes index 2.
        for (float n : value.Floats()) strip.exceptSel.push_back(static_cast<int>(n));
      });

  ComponentType<SimpleObjectPool>("SimpleObjectPool");
  ComponentType<SpriteToggleInButton>("SpriteToggleInButton")
      .Field("spToggleUI", fields::Ref(&SpriteToggleInButton::spToggleUI))
      .Field("dontSetImage", fields::Bool(&SpriteToggleInButton::dontSetImage))
      .Method("OnClickThis", &SpriteToggleInButton::OnClickThis);
  ComponentType<ArrowImageUI>("ArrowImageUI").Field("images", fields::RefList(&ArrowImageUI::images));

  using V = VerticalViewUI;
  // textSettingButton, which FontSettingView recolours, is not among these fields, so it stays
  // unset until code assigns it; FontSettingView checks for that.
  ComponentType<V>("VerticalViewUI")
      .Field("verticalContentView", fields::Ref(&V::verticalContentView))
      .Field("buttonTemplate", fields::String(&V::buttonTemplate))
      .Field("fontSettingPanel", fields::Ref(&V::fontSettingPanel))
      .Field("goADView", fields::Ref(&V::goADView))
      .Field("alertView", fields::Ref(&V::alertView))
      .Field("sAlertView", fields::Ref(&V::sAlertView))
      .Method("OntextSettingButtonClick", &V::OntextSettingButtonClick);
}

void RegisterMakingScreen() {
  using M = MakingCanvas;
  // InMakingManager::DisMissAll reads alertView, itemGetPopupUI, storeView, settingView and
  // moreGameView from here and skips one that is not set. A panel left unbound would therefore not
  // react to the back key. Fields and methods may be mixed in the chain, as GoStoreView shows.
  ComponentType<M>("MakingCanvas")
      .Field("partButtonTemplate", fields::String(&M::partButtonTemplate))
      .Field("bottomElementContentsRoot", fields::Ref(&M::bottomElementContentsRoot))
      .Field("ContentObjectPool", fields::Ref(&M::ContentObjectPool))
      .Field("sAlertView", fields::Ref(&M::sAlertView))
      .Field("alertView", fields::Ref(&M::alertView))
      .Field("charPartSetting", fields::Ref(&M::charPartSetting))
      .Field("dontTouchPanel", fields::Ref(&M::dontTouchPanel))
      .Field("itemGetPopupUI", fields::Ref(&M::itemGetPopupUI))
      .Field("settingView", fields::Ref(&M::settingView))
      .Field("moreGameView", fields::Ref(&M::moreGameView))
      .Field("storeView", fields::Ref(&M::storeView))
      .Method("GoStoreView", &M::GoStoreView)
      .Field("coinText", fields::Ref(&M::coinText))
      .Field("multiInfo", fields::Ref(&M::multiInfo))
      .Field("menuContent", fields::Ref(&M::menuContent))
      .Field("charactorView", fields::Ref(&M::charactorView))
      .Field("textView", fields::Ref(&M::textView))
      .Field("lockOnMark", fields::Ref(&M::lockOnMark))
      .Field("bannerChangeTransforms", fields::RefList(&M::bannerChangeTransforms))
      .Method("SaveButtonClick", &M::SaveButtonClick)
      .Method("OnClearButtonClick", &M::OnClearButtonClick)
      .Method("OnRandomiseClick", &M::OnRandomiseClick)
      .Method("OnLockTabClick", &M::OnLockTabClick)
      .Method("OnSettingClick", &M::OnSettingClick)
      .Method("OnMoreGameClick", &M::OnMoreGameClick)
      .Method("OnPartMenuClick", &M::OnPartMenuClick)
      .Method("GoMainScene", &M::GoMainScene);

  using I = InMakingManager;
  // Undo and Redo are also called from Update for the keyboard shortcuts, so both routes record
  // pending edits first. mainCamera may stay unset, as ClickDown then uses Camera::Main(), and a
  // missing undo or redo button is skipped when the buttons are refreshed.
  ComponentType<I>("InMakingManager")
      .Field("mainCamera", fields::Ref(&I::mainCamera))
      .Field("makingCanvas", fields::Ref(&I::makingCanvas))
      .Field("makingCharacter", fields::Ref(&I::makingCharacter))
      .Field("makingTutorialCanvas", fields::Ref(&I::makingTutorialCanvas))
      .Field("undoButton", fields::Ref(&I::undoButton))
      .Field("redoButton", fields::Ref(&I::redoButton))
      .Method("Undo", &I::Undo)
      .Method("Redo", &I::Redo);
}

}  // namespace

// A component added to the maker needs its binding in one of the functions called here; a new
// group also needs its own call.
void RegisterMakerComponents() {
  RegisterGameComponents();  // the making screen holds game widgets (store, coin icon)
  RegisterPartRules();
  RegisterBrowser();
  RegisterTextColourPanel();
  RegisterMakingScreen();
}

}  // namespace meow
