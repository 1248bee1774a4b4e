/*
 * Makes the game's components usable from layout files by tying text names to C++ members.
 * RegisterGameComponents is the entry point: it calls the helpers for each area and registers the
 * remaining components itself. A Field pairs a name with a setter, a Method pairs one with a
 * handler. List values go through small parsers that turn a field's text into words, numbers,
 * sprites, sectors or effect factories. The quoted names are the contract with the layouts, so
 * renaming a C++ member must leave its string alone unless the layouts change too.
 */
#include "game/GameComponents.h"

#include <sstream>
#include <string>

#include "ads/AdsManager.h"
#include "cloud/CloudManager.h"
#include "game/CloudView.h"
#include "data/AtlasLoader.h"
#include "data/DataComponents.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/layout/FieldSetters.h"
#include "engine/layout/LayoutAssets.h"
#include "engine/layout/Prefab.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ADButtonUI.h"
#include "game/CoinImgUI.h"
#include "game/CoinTween.h"
#include "game/CoinUpEffect.h"
#include "game/DailyButtonUI.h"
#include "game/DailyRewardView.h"
#include "game/FortuneWheelButtonUI.h"
#include "game/FortuneWheelView.h"
#include "game/GoADView.h"
#include "game/InGameManager.h"
#include "game/InLoadingManager.h"
#include "game/IntroCanvas.h"
#include "game/IntroManager.h"
#include "game/ItemGetPopupUI.h"
#include "game/LanguageButtonUI.h"
#include "game/LanguageContentView.h"
#include "game/LocalizeView.h"
#include "game/MoreGameContent.h"
#include "game/MoreGameView.h"
#include "game/PushMsgView.h"
#include "game/SettingView.h"
#include "game/StoreBundleButtonUI.h"
#include "game/SpinButton.h"
#include "game/StoreView.h"
#include "game/TutorialImgUI.h"
#include "game/TutorialView.h"
#include "game/WheelController.h"
#include "ui/AlertView.h"

namespace meow {
namespace {

// Space-separated template names, "-" for an unused effect number.
std::vector<InGameManager::EffectTemplate> EffectTemplates(const FieldValue& value) {
  // The position in this list identifies the effect, so "-" still takes a place: "a - b" gives
  // three entries, a at index 0, a default one at 1 and b at 2. Skipping the dash would move b to
  // 1.
  std::vector<InGameManager::EffectTemplate> templates;
  std::istringstream words(value.String());
  std::string name;
  while (words >> name) {
    if (name == "-") {
      templates.emplace_back();
    } else {
      // The name is captured by copy because the loop overwrites it with the next word and it is
      // gone after the return. Instantiate runs when the template is called, not while the list is
      // read.
      templates.emplace_back([name] { return Prefab::Instantiate(name); });
    }
  }
  return templates;
}

// Words separated by `separator`, blanks around each trimmed away.
std::vector<std::string> Words(const FieldValue& value, char separator) {
  // Only the given separator splits, while blanks, tabs and line breaks are trimmed from the ends
  // of each piece. With '|', "English | Bahasa Indonesia" gives two words and the inner space is
  // kept. With ' ', a line break that has no space beside it does not split.
  std::vector<std::string> words;
  std::istringstream text(value.String());
  for (std::string word; std::getline(text, word, separator);) {
    const size_t first = word.find_first_not_of(" \t\n");
    // Empty pieces are dropped, so doubled or trailing separators add no entries: "a  b " split at
    // ' ' gives just a and b. It also keeps npos out of the substr below.
    if (first == std::string::npos) continue;
    // For " Korean " the first kept index is 1 and the last is 6, so the length is 6 - 1 + 1 = 6.
    words.push_back(word.substr(first, word.find_last_not_of(" \t\n") - first + 1));
  }
  return words;
}

// Looks the names up in the order written, so sprite i belongs to word i. The sprites must already
// be known to LayoutAssets when the field is set.
std::vector<std::shared_ptr<Sprite>> Sprites(const FieldValue& value) {
  std::vector<std::shared_ptr<Sprite>> sprites;
  for (const std::string& name : Words(value, ' ')) {
    auto sprite = LayoutAssets::FindSprite(name);
    // Throwing on an unknown name means the caller gets a full list or none, never one with a gap
    // that would shift the later indexes.
    if (!sprite) throw LayoutError("no sprite \"" + name + "\"");
    sprites.push_back(sprite);
  }
  return sprites;
}

// Covers settings and the panels around it: language, tutorial, push messages and more games. A
// handler needs a Method entry before a layout can call it by name.
void RegisterSettingComponents() {
  ComponentType<SettingView>("SettingView")
      .Field("goSettingPanel", fields::Ref(&SettingView::goSettingPanel))
      .Field("popupWindow", fields::Ref(&SettingView::popupWindow))
      .Field("audioPanel", fields::Ref(&SettingView::audioPanel))
      .Field("localizePanel", fields::Ref(&SettingView::localizePanel))
      .Field("pushPanel", fields::Ref(&SettingView::pushPanel))
      .Field("tutorialView", fields::Ref(&SettingView::tutorialView))
      .Field("alertView", fields::Ref(&SettingView::alertView))
      .Field("CheckPanel", fields::Ref(&SettingView::CheckPanel))
      .Field("CheckButton", fields::Ref(&SettingView::CheckButton))
      .Field("cloudSaveButton", fields::Ref(&SettingView::cloudSaveButton))
      .Field("cloudLoadButton", fields::Ref(&SettingView::cloudLoadButton))
      .Field("restoreButton", fields::Ref(&SettingView::restoreButton))
      .Field("purchaseRecordButton", fields::Ref(&SettingView::purchaseRecordButton))
      .Field("allButtonTexts", fields::RefList(&SettingView::allButtonTexts))
      .Method("OnAudioButtonClick", &SettingView::OnAudioButtonClick)
      .Method("OnLocalizeButtonClick", &SettingView::OnLocalizeButtonClick)
      .Method("OnTermsButtonClick", &SettingView::OnTermsButtonClick)
      .Method("OnClick", &SettingView::OnClick)
      .Method("OnTutorialButtonClick", &SettingView::OnTutorialButtonClick)
      .Method("OnPushMsgButtonClick", &SettingView::OnPushMsgButtonClick)
      .Method("OnCloudSaveButtonClick", &SettingView::OnCloudSaveButtonClick)
      .Method("OnCloudLoadButtonClick", &SettingView::OnCloudLoadButtonClick)
      .Method("OnQuitButtonClick", &SettingView::OnQuitButtonClick)
      .Method("DisMiss", &SettingView::DisMiss);
  // The languages are split at '|' and not at blanks, so a language name may contain spaces. The
  // setter replaces the whole list.
  ComponentType<LocalizeView>("LocalizeView")
      .Field("settingView", fields::Ref(&LocalizeView::settingView))
      .Field("goLocalizePanel", fields::Ref(&LocalizeView::goLocalizePanel))
      .Field("goCaseView", fields::Ref(&LocalizeView::goCaseView))
      .Field("localButtonText", fields::Ref(&LocalizeView::localButtonText))
      .Field("arrayLanguage", [](LocalizeView& l, const FieldValue& v) { l.arrayLanguage = Words(v, '|'); })
      .Method("OnLocalButtonClick", &LocalizeView::OnLocalButtonClick)
      .Method("OnSaveButtonClick", &LocalizeView::OnSaveButtonClick)
      .Method("OnCancelButtonClick", &LocalizeView::OnCancelButtonClick);
  // entryTemplate is bound as text, while content and localizeView are references to objects in
  // the layout.
  ComponentType<LanguageContentView>("LanguageContentView")
      .Field("entryTemplate", fields::String(&LanguageContentView::entryTemplate))
      .Field("content", fields::Ref(&LanguageContentView::content))
      .Field("localizeView", fields::Ref(&LanguageContentView::localizeView));
  ComponentType<LanguageButtonUI>("LanguageButtonUI")
      .Field("text", fields::Ref(&LanguageButtonUI::text))
      .Field("imageBg", fields::Ref(&LanguageButtonUI::imageBg))
      .Field("langegeButton", fields::Ref(&LanguageButtonUI::langegeButton));
  // TutorialView lists its TutorialImgUI objects and each of those has a tutorialView field
  // pointing back, so a layout has to fill in both directions.
  ComponentType<TutorialView>("TutorialView")
      .Field("tutorialPanel", fields::Ref(&TutorialView::tutorialPanel))
      .Field("settingViewObj", fields::Ref(&TutorialView::settingViewObj))
      .Field("SettingBackObj", fields::Ref(&TutorialView::SettingBackObj))
      .Field("tutorialImgUI", fields::RefList(&TutorialView::tutorialImgUI))
      .Method("InitTutorial", &TutorialView::InitTutorial)
      .Method("OnPrevButtonClick", &TutorialView::OnPrevButtonClick)
      .Method("OnNextButtonClick", &TutorialView::OnNextButtonClick)
      .Method("Dismiss", &TutorialView::Dismiss);
  ComponentType<TutorialImgUI>("TutorialImgUI")
      .Field("tutorialView", fields::Ref(&TutorialImgUI::tutorialView))
      .Field("tutorialObj", fields::Ref(&TutorialImgUI::tutorialObj))
      .Field("thisTitle", fields::Ref(&TutorialImgUI::thisTitle))
      .Field("thisText", fields::RefList(&TutorialImgUI::thisText))
      .Field("thisAddText", fields::RefList(&TutorialImgUI::thisAddText))
      .Field("indexImg", fields::RefList(&TutorialImgUI::indexImg));
  // The closing handler is named Dismiss here, in TutorialView and in CloudView, but DisMiss in
  // the other views registered in this file. A layout has to use the spelling of the view it
  // addresses.
  ComponentType<PushMsgView>("PushMsgView")
      .Field("goPushMsgPanel", fields::Ref(&PushMsgView::goPushMsgPanel))
      .Field("isPushText", fields::Ref(&PushMsgView::isPushText))
      .Field("okButtonText", fields::Ref(&PushMsgView::okButtonText))
      .Field("noButtonText", fields::Ref(&PushMsgView::noButtonText))
      .Field("alertView", fields::Ref(&PushMsgView::alertView))
      .Method("OnPushOnClick", &PushMsgView::OnPushOnClick)
      .Method("OnPushOffClick", &PushMsgView::OnPushOffClick)
      .Method("Dismiss", &PushMsgView::Dismiss);
  // Both android lists are split at blanks, so neither a sprite name nor a link may contain one.
  // The images are looked up as soon as the field is set and an unknown name throws there; the
  // links are stored as plain text.
  ComponentType<MoreGameView>("MoreGameView")
      .Field("goMoreGamePanel", fields::Ref(&MoreGameView::goMoreGamePanel))
      .Field("popupWindow", fields::Ref(&MoreGameView::popupWindow))
      .Field("content", fields::Ref(&MoreGameView::content))
      .Field("entryTemplate", fields::String(&MoreGameView::entryTemplate))
      .Field("androidImages", [](MoreGameView& m, const FieldValue& v) { m.androidImages = Sprites(v); })
      .Field("androidLinks", [](MoreGameView& m, const FieldValue& v) { m.androidLinks = Words(v, ' '); })
      .Field("alertView", fields::Ref(&MoreGameView::alertView))
      .Method("OnMoreGameButtonClick", &MoreGameView::OnMoreGameButtonClick)
      .Method("DisMiss", &MoreGameView::DisMiss);
  ComponentType<MoreGameContent>("MoreGameContent")
      .Field("imagePanel", fields::Ref(&MoreGameContent::imagePanel))
      .Field("image", fields::Ref(&MoreGameContent::image))
      .Method("OnClick", &MoreGameContent::OnClick);
}

// Each word becomes a FieldValue of its own that carries the context of the whole list, so it is
// converted by the same Int as a single number field. "10 20 30" gives 10, 20 and 30 in that
// order; an empty text gives an empty list.
std::vector<int> Numbers(const FieldValue& value) {
  std::vector<int> numbers;
  for (const std::string& word : Words(value, ' ')) numbers.push_back(FieldValue(word, value.Context()).Int());
  return numbers;
}

// Sectors as "coins:bigWin:label" words.
std::vector<Sector> Sectors(const FieldValue& value) {
  // "100:True:Big" gives 100 coins, a big win and the label Big. Sectors are separated by blanks,
  // so a label cannot contain a space.
  std::vector<Sector> sectors;
  for (const std::string& word : Words(value, ' ')) {
    std::istringstream parts(word);
    std::string coins, bigWin, label;
    std::getline(parts, coins, ':');
    std::getline(parts, bigWin, ':');
    // Reads on without a ':' delimiter, so later colons belong to the label: "50:False:x:y" has
    // the label x:y. With "50:False" the label stays empty.
    std::getline(parts, label);
    // Only the exact text True makes a big win; "true" and "1" both count as no. The coins must be
    // a number that Int accepts.
    sectors.push_back({FieldValue(coins, value.Context()).Int(), bigWin == "True", label});
  }
  return sectors;
}

// The wheel's parts refer to one another: the view to the controller and the spin button, both of
// these back to the view, and the spin button to the controller. The view's link to the main
// screen's button may stay empty, as it then works on WheelCooldown directly.
void RegisterWheelComponents() {
  // InitCooldownStart and InitCooldownEnd have no names here; FortuneWheelView calls them through
  // its reference.
  ComponentType<FortuneWheelButtonUI>("FortuneWheelButtonUI")
      .Field("coolDownImage", fields::Ref(&FortuneWheelButtonUI::coolDownImage))
      .Field("FortuneWheelPanel", fields::Ref(&FortuneWheelButtonUI::FortuneWheelPanel))
      .Field("secontText", fields::Ref(&FortuneWheelButtonUI::secontText))
      .Method("OnFortuneWheelClick", &FortuneWheelButtonUI::OnFortuneWheelClick);
  // SetZeroItem indexes the two sector lists by sector number, so the layout must list them in
  // that order, the third entry being sector 2. An adVal given here replaces the default of 1 and
  // multiplies the coins in SetCoin: 100 coins at 2 become 200. Without a wheelWindow the opening
  // animation scales the view's own transform.
  ComponentType<FortuneWheelView>("FortuneWheelView")
      .Field("goFortuneWheelPanel", fields::Ref(&FortuneWheelView::goFortuneWheelPanel))
      .Field("wheelController", fields::Ref(&FortuneWheelView::wheelController))
      .Field("sectorItemObj", fields::RefList(&FortuneWheelView::sectorItemObj))
      .Field("sectorFailureObj", fields::RefList(&FortuneWheelView::sectorFailureObj))
      .Field("spinButton", fields::Ref(&FortuneWheelView::spinButton))
      .Field("coolDownImg", fields::Ref(&FortuneWheelView::coolDownImg))
      .Field("coolDownText", fields::Ref(&FortuneWheelView::coolDownText))
      .Field("fortunewheelButtonUI", fields::Ref(&FortuneWheelView::fortunewheelButtonUI))
      .Field("itemGetPopup", fields::Ref(&FortuneWheelView::itemGetPopup))
      .Field("alertView", fields::Ref(&FortuneWheelView::alertView))
      .Field("sAlertView", fields::Ref(&FortuneWheelView::sAlertView))
      .Field("wheelWindow", fields::Ref(&FortuneWheelView::wheelWindow))
      .Field("adVal", fields::Int(&FortuneWheelView::adVal))
      .Method("DisMiss", &FortuneWheelView::DisMiss);
  // The three lists need lambdas because their text has to be parsed first. Each one assigns a new
  // list, so setting a field replaces earlier entries and does not append.
  ComponentType<WheelController>("WheelController")
      .Field("fortuneWheelView", fields::Ref(&WheelController::fortuneWheelView))
      .Field("reel", fields::Ref(&WheelController::reel))
      .Field("percentage", [](WheelController& w, const FieldValue& v) { w.percentage = Numbers(v); })
      .Field("sailerPercentage", [](WheelController& w, const FieldValue& v) { w.sailerPercentage = Numbers(v); })
      .Field("sectors", [](WheelController& w, const FieldValue& v) { w.sectors = Sectors(v); })
      .Field("spinSeconds", fields::Float(&WheelController::spinSeconds))
      .Field("debug", fields::Bool(&WheelController::debug));
  // Whether a spin is allowed is not a layout field: FortuneWheelView sets interactable and calls
  // SetCanWheel while the game runs.
  ComponentType<SpinButton>("SpinButton")
      .Field("fortuneWheelView", fields::Ref(&SpinButton::fortuneWheelView))
      .Field("wheelController", fields::Ref(&SpinButton::wheelController))
      .Field("image", fields::Ref(&SpinButton::image))
      .Method("OnSpinClick", &SpinButton::OnSpinClick);
}

void RegisterDailyComponents() {
  ComponentType<DailyButtonUI>("DailyButtonUI")
      .Field("thisButton", fields::Ref(&DailyButtonUI::thisButton))
      .Field("thisImage", fields::Ref(&DailyButtonUI::thisImage))
      .Field("checkObj", fields::Ref(&DailyButtonUI::checkObj))
      .Field("rewardImage", fields::Ref(&DailyButtonUI::rewardImage))
      .Field("dayText", fields::Ref(&DailyButtonUI::dayText))
      .Field("coinText", fields::Ref(&DailyButtonUI::coinText));
  // The cells belong in row order, with row 0 first: Row turns a day count of 9 into 2, the third
  // cell. CheckCoSetDaily has no name here, so a layout cannot call it and the check has to be
  // started from C++.
  ComponentType<DailyRewardView>("DailyRewardView")
      .Field("goDailyPanel", fields::Ref(&DailyRewardView::goDailyPanel))
      .Field("popupWindow", fields::Ref(&DailyRewardView::popupWindow))
      .Field("dailyButtons", fields::RefList(&DailyRewardView::dailyButtons))
      .Field("titleText", fields::Ref(&DailyRewardView::titleText))
      .Field("takeButtonText", fields::Ref(&DailyRewardView::takeButtonText))
      .Field("doubleButtonText", fields::Ref(&DailyRewardView::doubleButtonText))
      .Field("sAlertView", fields::Ref(&DailyRewardView::sAlertView))
      .Field("coinStartPos", fields::Ref(&DailyRewardView::coinStartPos))
      .Method("OnRewardButtonClick", &DailyRewardView::OnRewardButtonClick)
      .Method("OnTakeClick", &DailyRewardView::OnTakeClick)
      .Method("OnTakeDoubleClick", &DailyRewardView::OnTakeDoubleClick)
      .Method("DisMiss", &DailyRewardView::DisMiss);
}

void RegisterRewardComponents() {
  // FortuneWheelView drives this popup from C++: SetStartReward first, then SetOnClickAction, then
  // activation. A layout can reach only the two handlers named below.
  ComponentType<ItemGetPopupUI>("ItemGetPopupUI")
      .Field("textObj", fields::Ref(&ItemGetPopupUI::textObj))
      .Field("text", fields::Ref(&ItemGetPopupUI::text))
      .Field("mainImageObj", fields::Ref(&ItemGetPopupUI::mainImageObj))
      .Field("mainImage", fields::Ref(&ItemGetPopupUI::mainImage))
      .Field("buttonText", fields::Ref(&ItemGetPopupUI::buttonText))
      .Field("CharRootObj", fields::Ref(&ItemGetPopupUI::CharRootObj))
      .Field("coinStartPos", fields::Ref(&ItemGetPopupUI::coinStartPos))
      .Method("OnClickAny", &ItemGetPopupUI::OnClickAny)
      .Method("DismissItemGetPopup", &ItemGetPopupUI::DismissItemGetPopup);
  ComponentType<GoADView>("GoADView")
      .Field("goADPanel", fields::Ref(&GoADView::goADPanel))
      .Field("StorePanel", fields::Ref(&GoADView::StorePanel))
      .Field("goStorePopupImg", fields::Ref(&GoADView::goStorePopupImg))
      .Field("bottomContextText", fields::Ref(&GoADView::bottomContextText))
      .Field("sideContextText", fields::Ref(&GoADView::sideContextText))
      .Field("priceText", fields::Ref(&GoADView::priceText))
      .Field("goldText", fields::Ref(&GoADView::goldText))
      .Field("popupWindow", fields::Ref(&GoADView::popupWindow))
      .Method("OnGoStoreButtonClick", &GoADView::OnGoStoreButtonClick)
      .Method("DisMiss", &GoADView::DisMiss);
  // Points at the two components registered just above, so one button can reach both the advert
  // view and the reward popup.
  ComponentType<ADButtonUI>("ADButtonUI")
      .Field("goADView", fields::Ref(&ADButtonUI::goADView))
      .Field("itemGetPopupUI", fields::Ref(&ADButtonUI::itemGetPopupUI))
      .Field("sAlertView", fields::Ref(&ADButtonUI::sAlertView))
      .Method("OnADButtonClick", &ADButtonUI::OnADButtonClick)
      .Method("OnADViewButtonClick", &ADButtonUI::OnADViewButtonClick);
  // bundleButtonTemplate is text, unlike the references around it, so the layout gives a name
  // there and not an object.
  ComponentType<StoreView>("StoreView")
      .Field("goStorePanel", fields::Ref(&StoreView::goStorePanel))
      .Field("contents", fields::Ref(&StoreView::contents))
      .Field("bundleButtonTemplate", fields::String(&StoreView::bundleButtonTemplate))
      .Field("storeTxt", fields::Ref(&StoreView::storeTxt))
      .Field("scrollRect", fields::Ref(&StoreView::scrollRect))
      .Field("alertView", fields::Ref(&StoreView::alertView))
      .Field("sAlertView", fields::Ref(&StoreView::sAlertView))
      .Field("popupWindow", fields::Ref(&StoreView::popupWindow))
      .Method("Open", &StoreView::Open)
      .Method("DisMiss", &StoreView::DisMiss);
  using B = StoreBundleButtonUI;
  // B only shortens the member pointers. The name known to layouts is the full string, so changing
  // the alias does not affect them.
  ComponentType<B>("StoreBundleButtonUI")
      .Field("bundleImage", fields::Ref(&B::bundleImage))
      .Field("button", fields::Ref(&B::button))
      .Field("sideContextText", fields::Ref(&B::sideContextText))
      .Field("bottomContextText", fields::Ref(&B::bottomContextText))
      .Field("priceText", fields::Ref(&B::priceText))
      .Field("goldText", fields::Ref(&B::goldText))
      .Field("deemObj", fields::Ref(&B::deemObj))
      .Method("OnBundleButtonClick", &B::OnBundleButtonClick);
}

}  // namespace

// Has to run before a layout that uses these names is loaded. Unlike
// RegisterDataServiceComponents, it does not ask the registry whether a name is already there, so
// a second call registers each of them again.
void RegisterGameComponents() {
  RegisterSettingComponents();
  RegisterDataComponents();
  // Effects are addressed by number elsewhere: FortuneWheelView passes 4 for a won item and 5 for
  // a miss. Reordering the words of effectTemplates therefore changes which effect is shown, and
  // an unused number needs its "-".
  ComponentType<InGameManager>("InGameManager")
      .Field("folderName", fields::String(&InGameManager::folderName))
      .Field("getDailyReward", fields::Bool(&InGameManager::getDailyReward))
      .Field("effectTemplates", [](InGameManager& g, const FieldValue& v) { g.effectTemplates = EffectTemplates(v); });
  ComponentType<IntroManager>("IntroManager")
      .Field("introCanvas", fields::Ref(&IntroManager::introCanvas))
      .Field("alertView", fields::Ref(&IntroManager::alertView));
  // The atlasLoader reference needs an AtlasLoader component in the layout. That name is supplied
  // by RegisterDataServiceComponents when nothing has registered it before, so an intro layout
  // depends on that call as well.
  ComponentType<IntroCanvas>("IntroCanvas")
      .Field("StartButton", fields::Ref(&IntroCanvas::StartButton))
      .Field("StartButtonBackImg", fields::Ref(&IntroCanvas::StartButtonBackImg))
      .Field("alertView", fields::Ref(&IntroCanvas::alertView))
      .Field("atlasLoader", fields::Ref(&IntroCanvas::atlasLoader))
      .Field("startText", fields::Ref(&IntroCanvas::startText))
      .Field("loadingPanel", fields::Ref(&IntroCanvas::loadingPanel))
      .Field("loadingText", fields::Ref(&IntroCanvas::loadingText))
      .Method("SetStart", &IntroCanvas::SetStart)
      .Method("OnMoreGamesClick", &IntroCanvas::OnMoreGamesClick)
      .Method("QuitAlert", &IntroCanvas::QuitAlert);
  // SetStart is also a handler of IntroCanvas. Handler names belong to their component, so the two
  // do not clash, just as DisMiss is used by several views.
  ComponentType<InLoadingManager>("InLoadingManager").Method("SetStart", &InLoadingManager::SetStart);
  // Registered with no fields or handlers, so a layout can place it but has nothing to set or call
  // on it.
  ComponentType<AdsManager>("AdsManager");
  RegisterRewardComponents();
  RegisterWheelComponents();
  RegisterDailyComponents();
  ComponentType<CoinImgUI>("CoinImgUI");
  // Takes the same kinds of values as CoinUpEffect below, but the names differ: coin and coinLayer
  // here, coinObj and popRoot there. Settings copied from one to the other need these two renamed;
  // coinCount and endTime fit both.
  ComponentType<CoinTween>("CoinTween")
      .Field("coin", fields::String(&CoinTween::coin))
      .Field("coinLayer", fields::Ref(&CoinTween::coinLayer))
      .Field("coinCount", fields::Int(&CoinTween::coinCount))
      .Field("endTime", fields::Float(&CoinTween::endTime));
  ComponentType<CoinUpEffect>("CoinUpEffect")
      .Field("coinObj", fields::String(&CoinUpEffect::coinObj))
      .Field("popRoot", fields::Ref(&CoinUpEffect::popRoot))
      .Field("coinCount", fields::Int(&CoinUpEffect::coinCount))
      .Field("endTime", fields::Float(&CoinUpEffect::endTime));
  ComponentType<CloudManager>("CloudManager");
  // CloudView has no field for CloudManager, so a layout cannot link the two; it supplies only the
  // view's panel, texts and buttons and the three handlers.
  ComponentType<CloudView>("CloudView")
      .Field("goCloudPanel", fields::Ref(&CloudView::goCloudPanel))
      .Field("dontTouch", fields::Ref(&CloudView::dontTouch))
      .Field("alertView", fields::Ref(&CloudView::alertView))
      .Field("okButton", fields::Ref(&CloudView::okButton))
      .Field("infoText", fields::Ref(&CloudView::infoText))
      .Field("isConnectText", fields::Ref(&CloudView::isConnectText))
      .Field("connectButtonText", fields::Ref(&CloudView::connectButtonText))
      .Method("OnGoogleConnectClick", &CloudView::OnGoogleConnectClick)
      .Method("OnCloudSLButtonClick", &CloudView::OnCloudSLButtonClick)
      .Method("Dismiss", &CloudView::Dismiss);
}

}  // namespace meow
