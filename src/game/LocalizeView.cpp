/*
 * Previews a language choice at once and keeps or undoes it when the panel closes. OnEnable copies
 * the current language into prevLanguage and nowLanguage; a pick moves nowLanguage and the live
 * Localization, leaving prevLanguage as the way back. Save writes nowLanguage to Preferences,
 * while Cancel sets prevLanguage again and writes nothing.
 */
#include "game/LocalizeView.h"

#include "data/StringInfo.h"
#include "engine/base/Localization.h"
#include "engine/base/Preferences.h"
#include "game/InGameManager.h"
#include "game/SettingView.h"

namespace meow {
namespace {

const std::string kLanguageKey(StringInfo::preferenceKeyList[7]);

}  // namespace

void LocalizeView::OnEnable() {
  prevLanguage = nowLanguage = Localization::Language();
  if (GameObject* list = goCaseView.Get()) {
    // OnEnable runs at each showing, so without this the same buttons would be appended again.
    caseButtons.clear();
    for (Button* button : list->GetComponentsInChildren<Button>(true)) caseButtons.emplace_back(button);
    list->SetActive(false);
  }
  if (!shownBefore_) {
    if (Text* caption = localButtonText.Get()) caption->SetText(Localization::Get(StringInfo::SetLocalButton1));
    shownBefore_ = true;
  }
}

void LocalizeView::OnLocalButtonClick() {
  if (GameObject* list = goCaseView.Get()) list->SetActive(!list->ActiveSelf());
}

void LocalizeView::OnCaseButtonClick(const std::string& code, const std::string& name) {
  nowLanguage = code;
  if (Text* caption = localButtonText.Get()) caption->SetText(name);
  // Must come before Relabel, because SettingView fetches its captions through Localization::Get
  // and would otherwise show the old language.
  Localization::SetLanguage(code);
  Relabel();
  if (GameObject* list = goCaseView.Get()) list->SetActive(false);
}

void LocalizeView::OnSaveButtonClick() {
  Localization::SetLanguage(nowLanguage);
  Preferences::SetString(kLanguageKey, nowLanguage);
  Preferences::Save();
  // Only what the language touches is redone: the texts (already relabelled)
  // and the push subscription. The day bookkeeping is left alone.
  if (InGameManager* game = InGameManager::Instance) game->SetPushMsg();
  if (GameObject* panel = goLocalizePanel.Get()) panel->SetActive(false);
}

void LocalizeView::OnCancelButtonClick() {
  Localization::SetLanguage(prevLanguage);
  Relabel();
  if (GameObject* panel = goLocalizePanel.Get()) panel->SetActive(false);
}

void LocalizeView::Relabel() {
  if (SettingView* settings = settingView.Get()) settings->SetButtonTextInit();
}

}  // namespace meow
