/*
 * Runs the intro screen and its start-up chain. A tap leads to SetStart, and from there each stage
 * is started by the callback of the one before: XML documents, atlas, game settings and advert
 * SDK, then the next scene. A tap made before CloudManager allows a start is remembered and taken
 * up from Update. The loading callbacks hold a Ref to the canvas and test it, since they may come
 * after the screen has gone.
 */
#include "game/IntroCanvas.h"

#include "ads/AdsManager.h"
#include "audio/AudioManager.h"
#include "cloud/CloudManager.h"
#include "data/AtlasLoader.h"
#include "data/StringInfo.h"
#include "data/XMLManager.h"
#include "engine/base/Application.h"
#include "engine/base/Localization.h"
#include "engine/base/Log.h"
#include "engine/base/PackagedData.h"
#include "engine/base/Preferences.h"
#include "engine/core/SceneManager.h"
#include "game/InGameManager.h"
#include "game/IntroManager.h"
#include "game/RecoveryNotice.h"
#include "engine/ui/Text.h"
#include "ui/AlertView.h"

namespace meow {
namespace {

const std::string kLanguageKey(StringInfo::preferenceKeyList[7]);

}  // namespace

// The word "empty" stands for no stored choice. A system language of "French" then gives
// "English", while "Korean" is kept. Start stores the result, so a later change of the system
// language has no effect here.
std::string IntroCanvas::ChooseLanguage() {
  std::string language = Preferences::GetString(kLanguageKey, "empty");
  if (language == "empty") {
    const std::string system = Application::SystemLanguage();
    language = system == "Japanese" || system == "Korean" ? system : "English";
  }
  return language;
}

void IntroCanvas::Start() {
  const std::string language = ChooseLanguage();
  Preferences::SetString(kLanguageKey, language);
  Preferences::Save();
  if (std::optional<std::string> sheet = PackagedData::Read("localization/Localization.csv")) {
    if (!Localization::LoadSheet(*sheet)) Log::Error("The localisation sheet \"Localization\" cannot be read");
  } else {
    Log::Error("The localisation sheet \"Localization\" is missing");
  }
  // The sheet is loaded and the language set before the labels ask for their texts. A sheet that
  // fails is logged and the start goes on.
  Localization::SetLanguage(language);
  if (Text* label = startText.Get()) label->text = Localization::Get("UI.TouchToStart");
  if (Text* label = loadingText.Get()) label->text = Localization::Get("UI.Loading");
  if (AudioManager* audio = AudioManager::Inst()) audio->PlayBGM(kTitleMusic, MusicTransition::Swift);
  if (AdsManager::Instance) AdsManager::Instance->InitAds();
}

void IntroCanvas::Update() {
  // canStart is latched, so the cloud service is asked each frame just until it first agrees.
  if (!canStart && CloudManager::Instance && CloudManager::Instance->CanStart()) {
    canStart = true;
    if (startPending_) TakePendingStart();
  }
  backPress.Step(
      *this,
      [this] {
        AlertView* alert = alertView.Get();
        return alert && alert->DismissIfOpen();
      },
      [this] { QuitAlert(); });
}

void IntroCanvas::SetStart() {
  if (sequenceStarted_) return;
  if (!canStart) {
    // The sign-in check is still running: say so, and start once it ends.
    startPending_ = true;
    ShowLoading("UI.GettingReady");
    return;
  }
  XMLManager* xml = XMLManager::Instance();
  if (!xml) {
    Log::Error("IntroCanvas.SetStart: no data store");
    return;
  }
  // Set before InitXml, so neither a further tap nor an early callback can start a second chain.
  // The exit above for a missing store leaves it false, so another tap may try again.
  sequenceStarted_ = true;
  ShowLoading("UI.Loading");
  Ref<IntroCanvas> self(this);
  xml->InitXml(
      [self] {
        if (self) self->OnXmlReady();
      },
      [self] {
        if (self) self->CannotStart();
      });
}

void IntroCanvas::TakePendingStart() {
  startPending_ = false;
  // A message from the sign-in check is read first; the player taps again.
  if (IntroManager::Instance && IntroManager::Instance->MessageShowing()) {
    // canStart is already true here, so the next tap goes straight into the sequence.
    if (loadingPanel) loadingPanel->SetActive(false);
    return;
  }
  SetStart();
}

void IntroCanvas::ShowLoading(std::string_view key) {
  if (Text* label = loadingText.Get()) label->text = Localization::Get(key);
  if (loadingPanel) loadingPanel->SetActive(true);
}

void IntroCanvas::CannotStart() {
  if (loadingPanel) loadingPanel->SetActive(false);
  AlertView* alert = alertView.Get();
  // With no alert to carry the notice, the game closes at once instead of staying on a screen that
  // leads nowhere.
  if (!alert) {
    Application::Quit();
    return;
  }
  // However the notice is closed, the game ends: it cannot go on.
  AlertViewOptions options;
  options.dismissDelegate = [] { Application::Quit(); };
  alert->CheckAlert(Localization::Get(StringInfo::GameFilesDamaged), options);
}

void IntroCanvas::OnXmlReady() {
  AtlasLoader* loader = atlasLoader.Get();
  if (!loader) {
    Log::Error("IntroCanvas: no atlas loader");
    return;
  }
  Ref<IntroCanvas> self(this);
  loader->LoadAtlas([self] {
    if (self) self->OnAtlasReady();
  });
}

void IntroCanvas::OnAtlasReady() {
  InGameManager* game = InGameManager::Instance;
  AdsManager* ads = AdsManager::Instance;
  if (!game || !ads) {
    Log::Error("IntroCanvas: the game state or advert service is missing");
    return;
  }
  // Dates and coins come from the documents that InitXml has loaded. SetPushMsg reads the key that
  // SetAllPreferences fills in, so those two keep this order.
  game->LoadAllSetting();
  game->SetAllPreferences();
  game->SetPushMsg();
  game->wheelStartTime = -5;
  Ref<IntroCanvas> self(this);
  ads->InitializeSdk([self] {
    if (self) self->OnAdsInitialized();
  });
}

void IntroCanvas::OnAdsInitialized() {
  if (AdsManager::Instance) AdsManager::Instance->SetMediationConsent(true);
  // Files repaired at this start: the player hears of it before playing on,
  // and the start goes on however the notice is closed.
  XMLManager* xml = XMLManager::Instance();
  AlertView* alert = alertView.Get();
  const std::string notice = xml ? RecoveryNotice::Text(xml->recoveredFiles, Preferences::LastLoad()) : "";
  // With a notice on show, the scene change waits in the dismiss action and the method returns
  // early, or the new scene would take over before the notice is read. With no notice, or no alert
  // to show it, the scene is loaded directly.
  if (!notice.empty() && alert) {
    AlertViewOptions options;
    options.dismissDelegate = [] { SceneManager::LoadScene(kNextScene); };
    alert->CheckAlert(notice, options);
    return;
  }
  SceneManager::LoadScene(kNextScene);
}

void IntroCanvas::OnMoreGamesClick() { Application::OpenURL(StringInfo::OpenURL()); }

void IntroCanvas::QuitAlert() {
  AlertView* alert = alertView.Get();
  if (!alert) return;
  AlertViewOptions options;
  options.okButtonDelegate = [] { Application::Quit(); };
  alert->Alert(Localization::Get(StringInfo::QuitGame), options);
}

}  // namespace meow
