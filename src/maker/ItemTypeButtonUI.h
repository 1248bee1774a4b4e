#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "data/CharPart.h"
#include "data/FriendType.h"
#include "data/ItemPart.h"
#include "data/ItemType.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "engine/core/Sprite.h"
#include "engine/ui/Image.h"

namespace meow {

class Button;

// One item button of a browser grid or list: icon, lock badges, dimming and
// the tap routing (not owned -> IfNotHaveCallBack, owned -> ButtonClickCallBack).
class ItemTypeButtonUI : public Behaviour {
 public:
  using Action = std::function<void()>;

  Ref<Image> MaskImage;
  Ref<GameObject> itemTypeButtonUI;
  Ref<Image> buttonImage;
  Ref<GameObject> itemTypeButtonBackUI;
  Ref<Image> buttonBackImage;
  Ref<GameObject> adItemLockObj;
  Ref<Image> adItemLockImage;
  Ref<GameObject> storeItemLockObj;
  Ref<Image> storeItemLockImage;
  Ref<GameObject> spItemLockObj;
  Ref<Image> spItemLockImage;
  Ref<GameObject> wheelItemLockObj;
  Ref<Image> wheelItemLockImage;
  std::vector<Ref<GameObject>> adCheckObj;  // three advert check marks
  int checkCount = 0;
  Ref<Text> adPiecesText;  // "1/3": advert pieces watched of a three-advert part
  Ref<GameObject> deemObject;
  Action OnThisButtonClick;
  ItemType thisItemType = ItemType::nomalItem;
  bool isLock = true;

  void CreatePartButton(const CharPartPtr& charPart, Action IfNotHaveCallBack, Action ButtonClickCallBack);
  void CreateClearButton(Action ButtonClickCallBack);
  void CreateNomalBodyButton(Action ButtonClickCallBack);
  void CreateColorBodyButton(Color color, Action ButtonClickCallBack);
  void CreateColorPickerButton(Action ButtonClickCallBack);
  void CreatePoseSelButton(const CharPartPtr& charPart, Action ButtonClickCallBack);
  void CreateItemPartButton(FriendType friendType, const ItemPart& itemPart, Action IfNotHaveCallBack,
                            Action ButtonClickCallBack);

  // Badges and dimming for the lock state; stores both values.
  void ChangeItemTypeImage(bool lock, ItemType itemType);
  void ChangeItemTypeImage() { ChangeItemTypeImage(isLock, thisItemType); }
  void SetCheckAD(bool on);
  // A locked three-advert part: its advert badge, dimmed, with `watched` of 3.
  void ShowAdPieces(int watched);

  void SetButtonImage();
  void UnsetButtonImage();
  void SetbuttonBackImage();
  void UnsetbuttonBackImage();
  void ChangeButtonImage(std::shared_ptr<Sprite> sprite);
  void ChangeButtonBackImage(std::shared_ptr<Sprite> sprite);
  void ChangeButtonColor(Color color);
  void ChangeButtonBackUIColor(Color color);
  void ChangeButtonAlpha(float alpha);
  void ChangeButtonBackAlpha(float alpha);
  void ChangeButtonSize(float n);
  void SetDeem();
  void UnSetDeem();
  void SetItemType(ItemType itemType) { thisItemType = itemType; }
  void SetIsLock(bool lock) { isLock = lock; }
  void ChangeSP3Img() {}
  // Drops every tap handler of the button and attaches `action`.
  void SetButtonClick(Action action);

 protected:
  void Awake() override;

 private:
  Button* GetButton() const;
  void AddTap(Action action);
  void AddLockedTap(Action ifNotHave, Action onUse);
  void HideBadges();
  void SetIcon(std::shared_ptr<Sprite> sprite, Vec3 scale);
};

}  // namespace meow
