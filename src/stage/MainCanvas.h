#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "maker/TabMenuReceiver.h"
#include "maker/VerticalViewUI.h"
#include "stage/CharButtonViewUI.h"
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
  Ref<GameObject> moreGameView;
  Ref<GameObject> fontSettingPanel;
  Ref<Text> coinText;
  int nowObjMenu = 0;

  void SetBottomToolBar(int nowObjMenu_);
  void OnClickMenu(int nowObjMenu_);
  void SetContents(bool horizontal);
  void OnSettingClick();
  void OnMoreGameClick();
  void OnSaveLoadButtonClick();
  void OnCaptureButtonClick();
  void OnClearButtonClick();
  Routine SetDontTouch();
  // Tabs re-read their lock state, then the open list is built again.
  void Refresh();
  // Closes the first open of the settings, advert and more-games panels.
  bool DismissPanel();

  void OnTabMenuClick(const std::string& nowButtonMenu, const std::string& menuSeq) override;
  void AlertAD(const std::string& seqName, const std::string& itemSeq) override;

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDestroy() override;
};

}  // namespace meow
