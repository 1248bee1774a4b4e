#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "maker/TabMenuReceiver.h"
#include "maker/VerticalViewUI.h"
#include "stage/CharButtonViewUI.h"
#include "stage/UpDownButtonUI.h"
#include "ui/AlertView.h"

namespace meow {

// The main panel of the main screen: the tab strip of object kinds over the
// shelf of made characters or the item list of the chosen kind, and the
// buttons of the stage.
class MainCanvas : public Behaviour, public TabMenuReceiver {
 public:
  static constexpr const char* kSceneName = "MainScene";
  static constexpr float kDontTouchSeconds = 0.5f;

  Ref<CharButtonViewUI> charButtonViewUI;
  Ref<GameObject> VerticalView;
  Ref<VerticalViewUI> verticalViewUI;
  Ref<GameObject> menuContent;
  Ref<GameObject> dontTouchPanel;
  Ref<GameObject> slCanvas;
  Ref<GameObject> captureCanvas;
  Ref<AlertView> alertView;
  Ref<GameObject> settingView;
  Ref<GameObject> goADView;
  Ref<GameObject> storeView;
  Ref<GameObject> itemGetPopupUI;
  Ref<GameObject> fortuneWheelView;
  Ref<GameObject> moreGameView;
  Ref<GameObject> fontSettingPanel;
  Ref<Text> coinText;
  Ref<UpDownButtonUI> upDown;
  Ref<GameObject> rewardBtn;
  Ref<GameObject> fortuneWheelBtn;
  Ref<GameObject> settingBtn;
  Ref<GameObject> moreGameBtn;
  Ref<GameObject> clearBtn;
  int nowObjMenu = 0;
  bool tmpIsFontSetting = false;
  std::vector<Ref<RectTransform>> bannerChangeTransforms;

  void SetBottomToolBar(int nowObjMenu_);
  void OnClickMenu(int nowObjMenu_);
  void SetContents(bool horizontal);
  void OnSettingClick();
  void OnMoreGameClick();
  void OnSaveLoadButtonClick();
  void ChangeCanvasToSL();
  void OnCaptureButtonClick();
  void ChangeCanvasToCapture();
  void OnClearButtonClick();
  // After the up/down button's own handler: the side buttons follow the bar.
  void OnUpDownButtonClick();
  // At start: the review request on the 2nd, 5th and 10th start, never after a Yes.
  void CheckReview();
  void OnLoadedBanner(float bannerHeight);
  void StartCoSetDaily();
  Routine SetDontTouch();
  // Tabs re-read their lock state, then the open list is built again.
  void Refresh();
  // Closes the first open of the item-get popup and the settings, offer, store, wheel and more-games panels.
  bool DismissPanel();

  void OnTabMenuClick(const std::string& nowButtonMenu, const std::string& menuSeq) override;
  void AlertAD(const std::string& seqName, const std::string& itemSeq) override;

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  Routine CoRequestReview();
  int bannerListener_ = -1;
};

}  // namespace meow
