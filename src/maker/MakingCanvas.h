#pragma once

#include <functional>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "data/CharPart.h"
#include "data/ItemType.h"
#include "data/KindType.h"
#include "data/OrderType.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "maker/CharPartSetting.h"
#include "maker/SimpleObjectPool.h"
#include "maker/TabMenuReceiver.h"
#include "ui/AlertView.h"
#include "ui/SAlertViewUI.h"

namespace meow {

// The making screen: the tab strip of draw orders, the part grid of the open
// tab, the clear, reset and save buttons, and the advert unlocks of parts.
class MakingCanvas : public Behaviour, public TabMenuReceiver {
 public:
  static constexpr const char* kOtherButtonTag = "OtherButton";
  static constexpr const char* kSceneName = "MakingScene";

  std::string partButtonTemplate = "ItemTypeButton";
  Ref<GameObject> bottomElementContentsRoot;
  Ref<SimpleObjectPool> ContentObjectPool;
  Ref<SAlertViewUI> sAlertView;
  Ref<AlertView> alertView;
  Ref<CharPartSetting> charPartSetting;
  Ref<GameObject> dontTouchPanel;
  Ref<GameObject> itemGetPopupUI;
  Ref<GameObject> settingView;
  Ref<GameObject> moreGameView;
  Ref<GameObject> storeView;
  Ref<Text> coinText;
  Ref<GameObject> multiInfo;  // its Text shows the multiple-kind note
  Ref<GameObject> menuContent;
  Ref<GameObject> charactorView;
  Ref<GameObject> textView;
  // Shown on the lock button while the open tab is locked.
  Ref<GameObject> lockOnMark;
  // Kinds the randomise button leaves as they are (this visit only).
  std::set<KindType> lockedKinds;
  OrderType nowPartOrder = OrderType::CatLower;
  KindType nowPartKind = KindType::CatLower;
  std::vector<Ref<RectTransform>> bannerChangeTransforms;

  void CreateEachPartButton(const std::string& nowButtonMenu);
  void OnPartMenuClick(const std::string& nowButtonMenu);
  void InitOrderTypeButton();
  void OnPartButtonClickEvent(const CharPartPtr& charPart);
  void OnPartClearEvent(KindType removeKind);
  void OnHeadClearEvent();
  void OnBodyClearEvent();
  void OnFaceAcClearEvent();
  void SaveButtonClick();
  void SaveMakedCharacter();
  void GoMainScene();
  void OnClearButtonClick();
  // Dresses the cat with one random owned part per unlocked kind: one edit.
  void OnRandomiseClick();
  // Locks or unlocks the open tab's kind against randomising.
  void OnLockTabClick();
  void OnSettingClick();
  void OnMoreGameClick();
  void OnLoadedBanner(float bannerHeight);
  Routine SetDontTouch();
  // Once the strip is laid out, centres the open tab in it (clamped to the
  // strip's ends).
  Routine ShowOpenTab();
  void ItemLockError();

  void AlertADAndGetItem(const CharPartPtr& charPart);
  void AlertAD3AndGetItem(const CharPartPtr& charPart);
  // Locked cost tab, collection and wheel parts: nothing on this screen.
  void AlertAD(const std::string& seqName, const std::string& itemSeq) override;
  void GoStoreView();
  // A part locked by a collection or the wheel: a toast says where it comes from.
  void GoCollectionView();
  void GoFortuneWheelView();

  void OnTabMenuClick(const std::string& nowButtonMenu, const std::string& menuSeq) override;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  using Handler = std::function<void()>;

  void ClearGrid();
  void CreateClearButton();
  void AddPartButton(const CharPartPtr& part, bool isLock, ItemType drawType, Handler ifNotHave);
  Handler LockedHandler(const CharPartPtr& part);
  void WatchAdForPart(const CharPartPtr& part, bool threeAdverts);
  void Alert(const std::string& text, Handler onOk, Handler onCancel);
  // A change could not be saved: the character goes back to the making
  // record as the file holds it, and the player is told.
  void SaveFailed();
  void ShowSaveFailed();
  void Toast(std::string_view key);
  // The lock marks of the tabs and of the lock button.
  void ShowLocks();
  std::vector<OrderType> OpenableTabs() const;

  static constexpr const char* kMultiInfoKey = "UI.MultiFaceAcc";

  int bannerListener_ = 0;
  std::mt19937 random_{std::random_device{}()};
};

}  // namespace meow
