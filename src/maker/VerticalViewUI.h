#pragma once

#include <deque>
#include <string>

#include "data/FriendType.h"
#include "data/ItemPart.h"
#include "data/ItemType.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "ui/AlertView.h"
#include "ui/SAlertViewUI.h"

namespace meow {

class ItemTypeButtonUI;
class ObjectListReceiver;

// The main screen's item list of one placed-object kind: owned and free
// items first, then the locked ones grouped as advert, store and special; a
// tap places the item on the stage or offers its unlock.
class VerticalViewUI : public Behaviour {
 public:
  Ref<GameObject> verticalContentView;
  std::string buttonTemplate = "ItemTypeButton";
  Ref<GameObject> fontSettingPanel;
  Ref<GameObject> textSettingButton;
  // The bundle offer panel opened by a locked tab (shown when set).
  Ref<GameObject> goADView;
  Ref<AlertView> alertView;
  Ref<SAlertViewUI> sAlertView;
  int groupSeq = 0;
  int charBoxCount = 0;
  std::deque<ItemPart> itemPartType1Q, itemPartType2Q, itemPartType3Q, nomalQ, adQ, storeQ, specialQ;

  // Whether the list offers the item unlocked: free and three-advert items
  // always (once their kind's tab is open), any other kind when owned.
  static bool IsUnlocked(const ItemPart& item);

  void ClearViewContents();
  void CreateAllObjButton(int nowObjMenu);
  ItemTypeButtonUI* CreateAllTypeButton(FriendType friendType, const ItemPart& itemPart, bool isLock,
                                        ItemType itemType);
  void OntextSettingButtonClick();
  void AlertAD(const std::string& seqName, const std::string& itemSeq);
  void AlertADAndGetItem(const ItemPart& itemPart);
  void AlertAD3AndGetItem(const ItemPart& itemPart);
  void ItemLockError();

 private:
  ItemTypeButtonUI* NewButton(const std::string& name);
  void WatchAdForItem(const ItemPart& itemPart, bool threeAdverts);
  static ObjectListReceiver* Receiver();
};

}  // namespace meow
