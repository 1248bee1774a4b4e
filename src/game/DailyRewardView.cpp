/*
 * Decides whether today's attendance reward is due, shows the row of day cells and pays the coins
 * once. Start and the reward button both go through Due to Show; the take buttons, the second
 * after an advert, both end in Pay. The saved reward day is what stops a second payment on the
 * same day, while dismissDaily only stops the popup from opening by itself again.
 */
#include "game/DailyRewardView.h"

#include "ads/AdsManager.h"
#include "data/AtlasInfo.h"
#include "data/ObjectInfo.h"
#include "data/StringInfo.h"
#include "data/XMLManager.h"
#include "engine/base/CompositeFormat.h"
#include "engine/base/Localization.h"
#include "engine/base/Log.h"
#include "game/EffectSpace.h"
#include "game/FixedText.h"
#include "game/InGameManager.h"
#include "ui/TweenUtil.h"

namespace meow {
namespace {

constexpr int kCoinFlight = 3;
constexpr const char* kComeBackKey = "Daily.ComeBack";
constexpr Color kToday{1, 0.88f, 0.72f, 1};
constexpr Color kOtherDay{1, 1, 1, 1};

}  // namespace

// Row turns the day count into an index of the reward table, the same one Show uses to pick the
// highlighted cell.
int DailyRewardView::Reward(int dayCount) { return ObjectInfo::DAILY_REWARDS[static_cast<size_t>(Row(dayCount))]; }

void DailyRewardView::Awake() {
  if (titleText) titleText->SetText(FixedText::Get(StringInfo::DailyTitle, StringInfo::DailyTitle_Key));
  if (takeButtonText) takeButtonText->SetText(FixedText::Get(StringInfo::DailyButton1, StringInfo::DailyButton1_Key));
  if (doubleButtonText) {
    doubleButtonText->SetText(FixedText::Get(StringInfo::DailyButton2, StringInfo::DailyButton2_Key));
  }
}

void DailyRewardView::Start() { CheckCoSetDaily(); }

bool DailyRewardView::Due() const {
  InGameManager* game = InGameManager::Instance;
  // Both managers are needed, and nothing is due on the first day or when no new day has begun.
  XMLManager* xml = XMLManager::Instance();
  // A day already taken (a restart on the same day) pays nothing.
  return game && xml && !game->firstDay && game->newToday && xml->LoadDailyRewardDay() != xml->LoadUserDayCount();
}

void DailyRewardView::CheckCoSetDaily() {
  InGameManager* game = InGameManager::Instance;
  // dismissDaily is tested here and not in Due, so the reward button can still open a popup that
  // was closed without taking the reward.
  if (game && !game->dismissDaily && Due()) Show();
}

void DailyRewardView::OnRewardButtonClick() {
  if (TweenUtil::isTweening) return;
  if (Due()) {
    Show();
  } else if (sAlertView) {
    sAlertView->SAlert(Localization::Get(kComeBackKey));
  }
}

void DailyRewardView::Show() {
  XMLManager* xml = XMLManager::Instance();
  // Without an XMLManager the cells are laid out for day count 0.
  const int row = Row(xml ? xml->LoadUserDayCount() : 0);
  for (size_t day = 0; day < dailyButtons.size(); ++day) {
    DailyButtonUI* cell = dailyButtons[day].Get();
    if (!cell) continue;
    cell->Day = static_cast<int>(day) + 1;
    // With row 2, cells 0 and 1 are ticked, cell 2 is highlighted and labelled day 3, and the
    // later cells stay plain.
    cell->canReward = static_cast<int>(day) == row;
    cell->SetCheckObj(static_cast<int>(day) < row);
    cell->SetThisButtonColor(cell->canReward ? kToday : kOtherDay);
    cell->SetRewardImage(AtlasInfo::GetAtlasNotNumbering(AtlasInfo::AllUIAtlas, "coin_big"));
    if (cell->dayText) cell->dayText->SetText(CompositeFormat(Localization::Get(StringInfo::DailyDay), {cell->Day}));
    // The remainder keeps the index within 0 to 6 even if more than seven cells are set up.
    if (cell->coinText) cell->coinText->SetText(std::to_string(ObjectInfo::DAILY_REWARDS[day % 7]));
  }
  // Shown once per run, however it is closed.
  if (InGameManager* game = InGameManager::Instance) game->dismissDaily = true;
  if (goDailyPanel) goDailyPanel->SetActive(true);
  if (popupWindow) TweenUtil::DoPopupOpen(kOpenFrom, 1, kOpenTime, popupWindow.Get());
}

void DailyRewardView::OnTakeClick() {
  if (TweenUtil::isTweening) return;
  XMLManager* xml = XMLManager::Instance();
  if (xml) Pay(Reward(xml->LoadUserDayCount()));
}

void DailyRewardView::OnTakeDoubleClick() {
  if (TweenUtil::isTweening) return;
  AdsManager* ads = AdsManager::Instance;
  if (!ads) return;
  // The advert can outlast this view; the callback does nothing once the Ref is null.
  Ref<DailyRewardView> self(this);
  ads->WatchVideoWithAttendDouble([self](AdsCallbackState state) {
    if (!self) return;
    if (state == AdsCallbackState::Loading) {
      if (self->sAlertView) self->sAlertView->SAlert(Localization::Get(StringInfo::ADLoadAd));
      return;
    }
    XMLManager* xml = XMLManager::Instance();
    // A reward of 50 is paid as 100. Any state but Success pays nothing and leaves the popup open,
    // so the plain take button remains available.
    if (state == AdsCallbackState::Success && xml) self->Pay(2 * Reward(xml->LoadUserDayCount()));
  });
}

void DailyRewardView::Pay(int coins) {
  InGameManager* game = InGameManager::Instance;
  XMLManager* xml = XMLManager::Instance();
  if (!game || !xml) return;
  // The day is marked taken first: a reward that cannot be marked is not paid (the player may try again).
  if (!xml->SaveDailyRewardDay(xml->LoadUserDayCount())) {
    Log::Error("DailyReward: the taken day could not be saved; nothing paid");
    if (sAlertView) sAlertView->SAlert(Localization::Get(StringInfo::SaveFailed));
    // Returns with the popup still open, so the player can press again.
    return;
  }
  if (game->AddCoins(coins)) {
    // The flight starts at the world origin unless coinStartPos is set; its screen position is
    // then converted to world space and flattened to z 0.
    Vec3 start{0, 0, 0};
    if (coinStartPos) {
      start = EffectSpace::ToWorld(coinStartPos->Position());
      start.z = 0;
    }
    game->StartEffect(kCoinFlight, start);
  } else {
    // The coins stay in memory and reach the file with its next save.
    Log::Error("DailyReward: the coins could not be saved");
    if (sAlertView) sAlertView->SAlert(Localization::Get(StringInfo::SaveFailed));
  }
  // Reached even when saving the coins failed: the day is already marked, so the popup closes
  // either way.
  game->dismissDaily = true;
  if (goDailyPanel) goDailyPanel->SetActive(false);
}

void DailyRewardView::DisMiss() {
  if (TweenUtil::isTweening) return;
  // Closing without taking marks no day as paid, so the reward stays due and can be opened from
  // the button.
  if (InGameManager* game = InGameManager::Instance) game->dismissDaily = true;
  if (goDailyPanel) goDailyPanel->SetActive(false);
}

}  // namespace meow
