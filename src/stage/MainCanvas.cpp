/*
 * Runs the main screen's panel. A tab click goes through OnClickMenu, which stores the kind in
 * nowObjMenu, to SetBottomToolBar, which empties both views and fills the one that fits. Start
 * hooks the panel up to the game and ad managers, and OnDestroy takes those hooks away. The slot
 * and capture screens replace the panel by switching it inactive, so OnEnable runs again on return
 * and marks the main canvas as current. Start also counts app starts to decide when to ask for a
 * review.
 */
#include "stage/MainCanvas.h"

#include <algorithm>
#include <memory>

#include "ads/AdsManager.h"
#include "data/StringInfo.h"
#include "data/XmlValue.h"
#include "engine/base/Localization.h"
#include "engine/base/Preferences.h"
#include "services/ReviewProvider.h"
#include "game/InGameManager.h"
#include "game/MoreGameView.h"
#include "game/SettingView.h"
#include "stage/BannerOffset.h"
#include "stage/InMainManager.h"

namespace meow {
namespace {

constexpr const char* kAppOpenCountKey = "AppOpenCount";
constexpr const char* kWriteReviewKey = "isWriteReview";
constexpr int kMaxOpenCount = 10;

}  // namespace

void MainCanvas::Start() {
  // The hooks and the banner listener can be called long after Start returns, so they hold a Ref
  // and test it before touching the panel.
  Ref<MainCanvas> self(this);
  if (InGameManager* game = InGameManager::Instance) {
    ScreenHooks hooks;
    hooks.coinLabel = [self]() -> Text* { return self ? self->coinText.Get() : nullptr; };
    hooks.refreshItems = [] {
      if (InMainManager::Instance) InMainManager::Instance->MainSceneRefresh();
    };
    game->SetScreenHooks(kSceneName, std::move(hooks));
    game->GetCoinText(coinText.Get());
    game->GetCoinXmlAndShow();
  }
  bannerListener_ = AdsManager::OnLoadedBanner.AddListener([self](float height) {
    if (self) self->OnLoadedBanner(height);
  });
  if (AdsManager* ads = AdsManager::Instance) ads->RequestBanner();
  nowObjMenu = 0;
  SetBottomToolBar(0);
  CheckReview();
}

void MainCanvas::OnDestroy() {
  if (InGameManager* game = InGameManager::Instance) game->ClearScreenHooks(kSceneName);
  // The id is still -1 when Start never ran, and then there is nothing to remove.
  if (bannerListener_ >= 0) AdsManager::OnLoadedBanner.RemoveListener(bannerListener_);
}

void MainCanvas::OnEnable() {
  if (InMainManager* manager = InMainManager::Instance) {
    manager->canvasState = CanvasState::mainCanvas;
    if (manager->nowFriend) manager->nowFriend->ShowTools(false);
  }
  StartRoutine(SetDontTouch());
}

Routine MainCanvas::SetDontTouch() {
  if (dontTouchPanel) dontTouchPanel->SetActive(true);
  co_await WaitSeconds{kDontTouchSeconds};
  if (dontTouchPanel) dontTouchPanel->SetActive(false);
}

// Builds the bar for a kind without storing it: 0 gives the horizontal character shelf, another
// number the vertical item list of that kind. Both views are emptied first, so buttons of the
// former kind don't linger in the hidden one.
void MainCanvas::SetBottomToolBar(int nowObjMenu_) {
  if (charButtonViewUI) charButtonViewUI->ClearViewContents();
  if (verticalViewUI) verticalViewUI->ClearViewContents();
  if (nowObjMenu_ == 0) {
    SetContents(true);
    if (charButtonViewUI) {
      charButtonViewUI->groupSeq = 0;
      charButtonViewUI->CreateCharButton();
    }
  } else {
    SetContents(false);
    if (verticalViewUI) verticalViewUI->CreateAllObjButton(nowObjMenu_);
  }
}

void MainCanvas::OnClickMenu(int nowObjMenu_) {
  nowObjMenu = nowObjMenu_;
  SetBottomToolBar(nowObjMenu);
}

void MainCanvas::SetContents(bool horizontal) {
  if (charButtonViewUI) charButtonViewUI->GetGameObject()->SetActive(horizontal);
  if (VerticalView) VerticalView->SetActive(!horizontal);
}

void MainCanvas::OnTabMenuClick(const std::string&, const std::string& menuSeq) {
  if (const auto kind = XmlValue::ParseInt(menuSeq)) OnClickMenu(*kind);
}

void MainCanvas::AlertAD(const std::string& seqName, const std::string& itemSeq) {
  if (verticalViewUI) verticalViewUI->AlertAD(seqName, itemSeq);
}

void MainCanvas::Refresh() {
  if (GameObject* tabs = menuContent.Get()) {
    for (size_t c = 0; c < tabs->ChildCount(); ++c) tabs->Child(c)->SetActive(false);
    for (size_t c = 0; c < tabs->ChildCount(); ++c) tabs->Child(c)->SetActive(true);
  }
  OnClickMenu(nowObjMenu);
}

void MainCanvas::OnSettingClick() {
  if (settingView) settingView->SetActive(true);
}

void MainCanvas::OnMoreGameClick() {
  if (moreGameView) moreGameView->SetActive(true);
}

void MainCanvas::OnSaveLoadButtonClick() { ChangeCanvasToSL(); }

void MainCanvas::ChangeCanvasToSL() {
  // Without a slot screen the panel stays, since hiding it would leave nothing in its place.
  if (!slCanvas) return;
  slCanvas->SetActive(true);
  GetGameObject()->SetActive(false);
}

void MainCanvas::OnCaptureButtonClick() { ChangeCanvasToCapture(); }

void MainCanvas::ChangeCanvasToCapture() {
  if (!captureCanvas) return;
  captureCanvas->SetActive(true);
  GetGameObject()->SetActive(false);
}

// Lowering the bar with the font panel open hides that panel and sets tmpIsFontSetting; raising it
// shows the panel again and clears the flag. A font panel that was closed when the bar went down
// stays closed.
void MainCanvas::OnUpDownButtonClick() {
  if (!upDown) return;
  const bool up = upDown->isOn;
  if (up && tmpIsFontSetting) {
    if (fontSettingPanel) fontSettingPanel->SetActive(true);
    tmpIsFontSetting = false;
  } else if (!up && fontSettingPanel && fontSettingPanel->ActiveSelf()) {
    fontSettingPanel->SetActive(false);
    tmpIsFontSetting = true;
  }
  for (GameObject* button : {rewardBtn.Get(), fortuneWheelBtn.Get(), settingBtn.Get(), moreGameBtn.Get(), clearBtn.Get()}) {
    if (button) button->SetActive(up);
  }
}

// The stored count is the number of earlier starts, so 1, 4 and 9 stand for the 2nd, 5th and 10th
// start. Once the review flag is 1 the count no longer moves.
void MainCanvas::CheckReview() {
  const int count = Preferences::GetInt(kAppOpenCountKey, 0);
  if (Preferences::GetInt(kWriteReviewKey, 0) == 1) return;
  Preferences::SetInt(kAppOpenCountKey, std::min(kMaxOpenCount, count + 1));
  // The tenth start sets the flag before asking, so whatever the answer, the next start returns
  // early.
  if (count == 9) Preferences::SetInt(kWriteReviewKey, 1);
  Preferences::Save();
  if (count != 1 && count != 4 && count != 9) return;
  if (!alertView) return;
  AlertViewOptions options;
  Ref<MainCanvas> self(this);
  options.okButtonDelegate = [self] {
    // Stored before the request runs, so a request that fails is not followed by another question.
    Preferences::SetInt(kWriteReviewKey, 1);
    Preferences::Save();
    if (self) self->StartRoutine(self->CoRequestReview());
  };
  options.cancelButtonDelegate = [] {};
  options.dismissDelegate = [] {};
  alertView->Alert(Localization::Get(StringInfo::RequestReviewGooglePlay), options);
}

// Polls once a frame through two stages, because the launch needs the finished request. An error
// in the request ends the routine quietly.
Routine MainCanvas::CoRequestReview() {
  const std::shared_ptr<ReviewProvider> review = ReviewProvider::Current();
  const std::shared_ptr<ReviewOperation> request = review->RequestReviewFlow();
  while (!request->isDone) co_await NextFrame{};
  if (request->hasError) co_return;
  const std::shared_ptr<ReviewOperation> launch = review->LaunchReviewFlow(*request);
  while (!launch->isDone) co_await NextFrame{};
}

void MainCanvas::OnLoadedBanner(float bannerHeight) { BannerOffset::MoveTopEdges(bannerChangeTransforms, bannerHeight); }

void MainCanvas::StartCoSetDaily() { StartRoutine(SetDontTouch()); }

void MainCanvas::OnClearButtonClick() {
  if (!alertView) return;
  AlertViewOptions options;
  options.okButtonDelegate = [] {
    InMainManager* manager = InMainManager::Instance;
    if (!manager) return;
    manager->positionChanged = true;
    manager->ClearAll();
  };
  alertView->Alert(Localization::Get(StringInfo::MainClearInfo), options);
}

// Handles one panel a call, and the list order decides which: with the item popup and the store
// both open, the popup closes and the store waits for the next call. The settings and more-games
// panels decide for themselves through DismissTop, and their answer is returned as it is.
bool MainCanvas::DismissPanel() {
  for (GameObject* panel : {itemGetPopupUI.Get(), settingView.Get(), goADView.Get(), storeView.Get(),
                            fortuneWheelView.Get(), moreGameView.Get()}) {
    if (panel && panel->ActiveSelf()) {
      if (auto* settings = panel->GetComponent<SettingView>()) return settings->DismissTop();
      if (auto* moreGames = panel->GetComponent<MoreGameView>()) return moreGames->DismissTop();
      panel->SetActive(false);
      return true;
    }
  }
  return false;
}

}  // namespace meow
