#include "stage/MainCanvas.h"

#include "data/StringInfo.h"
#include "data/XmlValue.h"
#include "engine/base/Localization.h"
#include "game/InGameManager.h"
#include "stage/InMainManager.h"

namespace meow {

void MainCanvas::Start() {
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
  nowObjMenu = 0;
  SetBottomToolBar(0);
}

void MainCanvas::OnDestroy() {
  if (InGameManager* game = InGameManager::Instance) game->ClearScreenHooks(kSceneName);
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

void MainCanvas::OnSaveLoadButtonClick() {
  if (!slCanvas) return;
  slCanvas->SetActive(true);
  GetGameObject()->SetActive(false);
}

void MainCanvas::OnCaptureButtonClick() {
  if (!captureCanvas) return;
  captureCanvas->SetActive(true);
  GetGameObject()->SetActive(false);
}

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

bool MainCanvas::DismissPanel() {
  for (GameObject* panel : {settingView.Get(), goADView.Get(), moreGameView.Get()}) {
    if (panel && panel->ActiveSelf()) {
      panel->SetActive(false);
      return true;
    }
  }
  return false;
}

}  // namespace meow
