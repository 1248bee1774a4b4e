/*
 * Switches push messages on or off and shows the current state. The stored preference is read at
 * each showing; both buttons go through SetPush, which saves a change, passes it to CloudManager
 * and then shows an alert.
 */
#include "game/PushMsgView.h"

#include <string>

#include "cloud/CloudManager.h"
#include "data/ObjectInfo.h"
#include "data/StringInfo.h"
#include "engine/base/Localization.h"
#include "engine/base/Preferences.h"
#include "ui/AlertView.h"

namespace meow {
namespace {

const std::string kPushKey(StringInfo::preferenceKeyList[6]);

}  // namespace

void PushMsgView::OnEnable() {
  // Only a stored 1 counts as on.
  pushChk = Preferences::GetInt(kPushKey) == 1;
  ShowState();
}

void PushMsgView::OnPushOnClick() { SetPush(true); }
void PushMsgView::OnPushOffClick() { SetPush(false); }

void PushMsgView::SetPush(bool on) {
  // Choosing the state already set skips the write and the subscription, but still shows the
  // alert.
  if (pushChk != on) {
    pushChk = on;
    Preferences::SetInt(kPushKey, on ? 1 : 0);
    Preferences::Save();
    if (CloudManager* cloud = CloudManager::Instance) cloud->SubscribeMessage(on);
  }
  if (AlertView* alert = alertView.Get())
    alert->CheckAlert(Localization::Get(on ? StringInfo::SetPush : StringInfo::NSetPush), std::nullopt);
  ShowState();
}

void PushMsgView::ShowState() {
  Text* label = isPushText.Get();
  if (!label) return;
  label->SetText(std::string(pushChk ? StringInfo::PushButton1 : StringInfo::PushButton2));
  label->color = pushChk ? ObjectInfo::seemsBlue : ObjectInfo::seemsRed;
}

void PushMsgView::Dismiss() {
  if (GameObject* panel = goPushMsgPanel.Get()) panel->SetActive(false);
}

}  // namespace meow
