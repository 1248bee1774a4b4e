#include "maker/MakerComponents.h"

#include <sstream>
#include <string>
#include <type_traits>

#include "engine/core/ComponentRegistry.h"
#include "maker/ArrowImageUI.h"
#include "maker/CharPartSetting.h"
#include "maker/CharPartUse.h"
#include "maker/CharSimpleObjectPool.h"
#include "maker/ChildSpriteToggleUI.h"
#include "maker/InMakingManager.h"
#include "maker/ItemTypeButtonUI.h"
#include "maker/MakingCanvas.h"
#include "maker/OrderTypeButtonUI.h"
#include "maker/SimpleObjectPool.h"
#include "maker/SpriteToggleInButton.h"
#include "maker/charPartUI.h"

namespace meow {
namespace {

template <class C>
Ref<C> Pick(GameObject* object, const std::string& path) {
  if (!object) throw LayoutError("no object at '" + path + "'");
  if constexpr (std::is_same_v<C, GameObject>) {
    return object;
  } else {
    C* component = object->GetComponent<C>();
    if (!component) throw LayoutError("'" + path + "' lacks the component the field needs");
    return component;
  }
}

// A reference to another object of the file, or to a component of type C on it.
template <class T, class C>
auto RefField(Ref<C> T::*member) {
  return [member](T& owner, const FieldValue& value) {
    Ref<T> self(&owner);
    const std::string path = value.String();
    value.ObjectRef([self, member, path](GameObject* object) {
      if (self) self.Get()->*member = Pick<C>(object, path);
    });
  };
}

// A space separated list of such references, kept in order.
template <class T, class C, class List>
auto RefListField(List T::*member) {
  return [member](T& owner, const FieldValue& value) {
    Ref<T> self(&owner);
    std::istringstream paths(value.String());
    std::vector<std::string> all;
    for (std::string path; paths >> path;) all.push_back(path);
    (owner.*member).assign(all.size(), Ref<C>());
    LayoutContext& context = value.Context();
    for (size_t i = 0; i < all.size(); ++i) {
      context.Defer([self, member, i, path = all[i], &context] {
        if (self) (self.Get()->*member)[i] = Pick<C>(context.Resolve(path), path);
      });
    }
  };
}

template <class T>
auto StringField(std::string T::*member) {
  return [member](T& owner, const FieldValue& value) { owner.*member = value.String(); };
}
template <class T>
auto IntField(int T::*member) {
  return [member](T& owner, const FieldValue& value) { owner.*member = value.Int(); };
}
template <class T>
auto BoolField(bool T::*member) {
  return [member](T& owner, const FieldValue& value) { owner.*member = value.Bool(); };
}

void RegisterPartRules() {
  ComponentType<CharPartSetting>("CharPartSetting")
      .Field("charSimpleObjectPool", RefField(&CharPartSetting::charSimpleObjectPool));
  ComponentType<CharSimpleObjectPool>("CharSimpleObjectPool")
      .Field("partTemplate", StringField(&CharSimpleObjectPool::partTemplate))
      .Field("containerTemplate", StringField(&CharSimpleObjectPool::containerTemplate));
  ComponentType<CharPartUse>("CharPartUse");
  ComponentType<charPartUI>("charPartUI").Field("charPartSibling", IntField(&charPartUI::charPartSibling));
}

void RegisterBrowser() {
  using B = ItemTypeButtonUI;
  ComponentType<B>("ItemTypeButtonUI")
      .Field("MaskImage", RefField(&B::MaskImage))
      .Field("itemTypeButtonUI", RefField(&B::itemTypeButtonUI))
      .Field("buttonImage", RefField(&B::buttonImage))
      .Field("itemTypeButtonBackUI", RefField(&B::itemTypeButtonBackUI))
      .Field("buttonBackImage", RefField(&B::buttonBackImage))
      .Field("adItemLockObj", RefField(&B::adItemLockObj))
      .Field("adItemLockImage", RefField(&B::adItemLockImage))
      .Field("storeItemLockObj", RefField(&B::storeItemLockObj))
      .Field("storeItemLockImage", RefField(&B::storeItemLockImage))
      .Field("spItemLockObj", RefField(&B::spItemLockObj))
      .Field("spItemLockImage", RefField(&B::spItemLockImage))
      .Field("wheelItemLockObj", RefField(&B::wheelItemLockObj))
      .Field("wheelItemLockImage", RefField(&B::wheelItemLockImage))
      .Field("adCheckObj", RefListField<B, GameObject>(&B::adCheckObj))
      .Field("checkCount", IntField(&B::checkCount))
      .Field("deemObject", RefField(&B::deemObject));

  using O = OrderTypeButtonUI;
  ComponentType<O>("OrderTypeButtonUI")
      .Field("spToggleUI", RefField(&O::spToggleUI))
      .Field("orderTypeButton", RefField(&O::orderTypeButton))
      .Field("orderTypeButtonImage", RefField(&O::orderTypeButtonImage))
      .Field("deemImage", RefField(&O::deemImage))
      .Field("StoreImgObj", RefField(&O::StoreImgObj))
      .Field("StoreImg", RefField(&O::StoreImg))
      .Field("startButton", BoolField(&O::startButton))
      .Method("OnClickToggle", &O::OnClickToggle);

  using S = ChildSpriteToggleUI;
  ComponentType<S>("ChildSpriteToggleUI")
      .Field("childImages", RefListField<S, Image>(&S::childImages))
      .Field("lastWord", StringField(&S::lastWord))
      .Field("selBtn", IntField(&S::selBtn))
      .Field("exceptSel", [](S& strip, const FieldValue& value) {
        strip.exceptSel.clear();
        for (float n : value.Floats()) strip.exceptSel.push_back(static_cast<int>(n));
      });

  ComponentType<SimpleObjectPool>("SimpleObjectPool");
  ComponentType<SpriteToggleInButton>("SpriteToggleInButton")
      .Field("spToggleUI", RefField(&SpriteToggleInButton::spToggleUI))
      .Field("dontSetImage", BoolField(&SpriteToggleInButton::dontSetImage))
      .Method("OnClickThis", &SpriteToggleInButton::OnClickThis);
  ComponentType<ArrowImageUI>("ArrowImageUI").Field("images", RefListField<ArrowImageUI, Image>(&ArrowImageUI::images));
}

void RegisterMakingScreen() {
  using M = MakingCanvas;
  ComponentType<M>("MakingCanvas")
      .Field("partButtonTemplate", StringField(&M::partButtonTemplate))
      .Field("bottomElementContentsRoot", RefField(&M::bottomElementContentsRoot))
      .Field("ContentObjectPool", RefField(&M::ContentObjectPool))
      .Field("sAlertView", RefField(&M::sAlertView))
      .Field("alertView", RefField(&M::alertView))
      .Field("charPartSetting", RefField(&M::charPartSetting))
      .Field("dontTouchPanel", RefField(&M::dontTouchPanel))
      .Field("itemGetPopupUI", RefField(&M::itemGetPopupUI))
      .Field("settingView", RefField(&M::settingView))
      .Field("moreGameView", RefField(&M::moreGameView))
      .Field("coinText", RefField(&M::coinText))
      .Field("multiInfo", RefField(&M::multiInfo))
      .Field("menuContent", RefField(&M::menuContent))
      .Field("charactorView", RefField(&M::charactorView))
      .Field("textView", RefField(&M::textView))
      .Field("bannerChangeTransforms", RefListField<M, RectTransform>(&M::bannerChangeTransforms))
      .Method("SaveButtonClick", &M::SaveButtonClick)
      .Method("OnClearButtonClick", &M::OnClearButtonClick)
      .Method("OnSettingClick", &M::OnSettingClick)
      .Method("OnMoreGameClick", &M::OnMoreGameClick)
      .Method("OnPartMenuClick", &M::OnPartMenuClick)
      .Method("GoMainScene", &M::GoMainScene);

  using I = InMakingManager;
  ComponentType<I>("InMakingManager")
      .Field("mainCamera", RefField(&I::mainCamera))
      .Field("makingCanvas", RefField(&I::makingCanvas))
      .Field("makingCharacter", RefField(&I::makingCharacter))
      .Field("makingTutorialCanvas", RefField(&I::makingTutorialCanvas));
}

}  // namespace

void RegisterMakerComponents() {
  RegisterPartRules();
  RegisterBrowser();
  RegisterMakingScreen();
}

}  // namespace meow
