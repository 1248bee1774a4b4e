/*
 * Dresses one button for different lists and decides what a tap on it does. The Create methods set
 * its icon, name or tag and attach a handler, while ChangeItemTypeImage stores the lock state and
 * item type and shows the matching badge and dimming. The two halves meet in isLock, which a
 * lock-dependent tap reads when pressed. Some Create methods append their handler and others first
 * remove the old ones, which matters when a button is filled again.
 */
#include "maker/ItemTypeButtonUI.h"

#include "data/AtlasInfo.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

namespace meow {
namespace {

constexpr const char* kOtherButtonTag = "OtherButton";

void SetShown(const Ref<GameObject>& object, bool shown) {
  if (GameObject* go = object.Get()) go->SetActive(shown);
}

std::shared_ptr<Sprite> UISprite(std::string_view name) {
  return AtlasInfo::GetAtlasNotNumbering(AtlasInfo::AllUIAtlas, name);
}

}  // namespace

void ItemTypeButtonUI::Awake() {
  // Adds a Button when the object has none, since AddTap cannot attach a listener without one.
  if (!GetGameObject()->GetComponent<Button>()) GetGameObject()->AddComponent<Button>();
}

Button* ItemTypeButtonUI::GetButton() const { return GetGameObject()->GetComponent<Button>(); }

void ItemTypeButtonUI::AddTap(Action action) {
  // The copy is stored first because the next line moves the action away.
  OnThisButtonClick = action;
  if (Button* button = GetButton()) button->onClick.AddListener(std::move(action));
}

void ItemTypeButtonUI::AddLockedTap(Action ifNotHave, Action onUse) {
  // The handler captures a Ref instead of a bare this, so it can test whether the button still
  // exists when the tap arrives.
  Ref<ItemTypeButtonUI> self(this);
  AddTap([self, ifNotHave = std::move(ifNotHave), onUse = std::move(onUse)] {
    if (!self) return;
    // The lock is read at tap time: a button created locked and unlocked later runs onUse without
    // being built again.
    const Action& chosen = self->isLock ? ifNotHave : onUse;
    if (chosen) chosen();
  });
}

void ItemTypeButtonUI::SetButtonClick(Action action) {
  if (Button* button = GetButton()) button->onClick.RemoveAllListeners();
  AddTap(std::move(action));
}

void ItemTypeButtonUI::CreatePartButton(const CharPartPtr& charPart, Action IfNotHaveCallBack,
                                        Action ButtonClickCallBack) {
  GetGameObject()->SetActive(true);
  // Without a part the old icon and name stay, but the button is still shown and gets its
  // handlers.
  if (charPart) {
    SetIcon(UISprite(charPart->charPartItem.spriteName), {1, 1, 1});
    GetGameObject()->SetName(charPart->charPartItem.seq);
  }
  // A button filled a second time would otherwise also run the handlers of its previous part.
  if (Button* button = GetButton()) button->onClick.RemoveAllListeners();
  AddLockedTap(std::move(IfNotHaveCallBack), std::move(ButtonClickCallBack));
}

void ItemTypeButtonUI::CreateClearButton(Action ButtonClickCallBack) {
  HideBadges();
  SetIcon(UISprite("btn_remove_n"), {1, 1, 1});
  ChangeButtonSize(132);
  GetGameObject()->SetTag(kOtherButtonTag);
  AddTap(std::move(ButtonClickCallBack));
}

void ItemTypeButtonUI::CreateNomalBodyButton(Action ButtonClickCallBack) {
  HideBadges();
  GetGameObject()->SetTag(kOtherButtonTag);
  SetIcon(UISprite("Head_0"), {1, 1, 1});
  AddTap(std::move(ButtonClickCallBack));
}

void ItemTypeButtonUI::CreateColorBodyButton(Color color, Action ButtonClickCallBack) {
  HideBadges();
  GetGameObject()->SetTag(kOtherButtonTag);
  // The colour becomes the object's name. std::to_string writes six decimals, so a red of 0.5
  // appears as 0.500000.
  GetGameObject()->SetName("RGBA(" + std::to_string(color.r) + ", " + std::to_string(color.g) + ", " +
                           std::to_string(color.b) + ", " + std::to_string(color.a) + ")");
  SetIcon(UISprite("Head_1"), {1, 1, 1});
  ChangeButtonColor(color);
  AddTap(std::move(ButtonClickCallBack));
}

void ItemTypeButtonUI::CreateColorPickerButton(Action ButtonClickCallBack) {
  GetGameObject()->SetTag(kOtherButtonTag);
  GetTransform()->SetAsFirstSibling();
  AddTap(std::move(ButtonClickCallBack));
}

void ItemTypeButtonUI::CreatePoseSelButton(const CharPartPtr& charPart, Action ButtonClickCallBack) {
  GetGameObject()->SetActive(true);
  HideBadges();
  if (charPart) {
    SetIcon(UISprite(charPart->charPartItem.spriteName), {1, 1, 1});
    GetGameObject()->SetName(charPart->charPartItem.seq);
  }
  SetButtonClick(std::move(ButtonClickCallBack));
}

void ItemTypeButtonUI::CreateItemPartButton(FriendType friendType, const ItemPart& itemPart, Action IfNotHaveCallBack,
                                            Action ButtonClickCallBack) {
  switch (friendType) {
    case FriendType::BG:
      // A background uses the back image and hides the icon; the other types handled below do the
      // reverse.
      UnsetButtonImage();
      SetbuttonBackImage();
      ChangeButtonBackImage(UISprite(itemPart.typeSeq));
      break;
    case FriendType::Object1:
    case FriendType::Object2:
    case FriendType::Animal:
      UnsetbuttonBackImage();
      SetIcon(UISprite(itemPart.typeSeq), {1, 1, 1});
      break;
    case FriendType::Bubble:
      UnsetbuttonBackImage();
      SetIcon(UISprite(itemPart.typeSeq), {1.2f, 1.2f, 1});
      break;
    case FriendType::Text:
      UnsetbuttonBackImage();
      SetIcon(AtlasInfo::GetAtlasNotNumbering(AtlasInfo::AllTextAtlas, itemPart.typeSeq), {0.8f, 0.8f, 1});
      break;
    default:
      // An unhandled type keeps its current images and still receives the tap handlers.
      break;
  }
  AddLockedTap(std::move(IfNotHaveCallBack), std::move(ButtonClickCallBack));
}

void ItemTypeButtonUI::ChangeItemTypeImage(bool lock, ItemType itemType) {
  isLock = lock;
  thisItemType = itemType;
  // Clearing everything first means that a change from one type to another leaves no old badge
  // behind.
  HideBadges();
  UnSetDeem();
  switch (itemType) {
    case ItemType::adItem:
      if (lock) {
        SetShown(adItemLockObj, true);
        SetDeem();
      }
      break;
    case ItemType::storeItem:
      // A store item has its badge in both states: btn_secret_n with dimming while locked,
      // btn_secret_p without dimming once unlocked.
      SetShown(storeItemLockObj, true);
      if (storeItemLockImage) storeItemLockImage->sprite = UISprite(lock ? "btn_secret_n" : "btn_secret_p");
      if (lock) SetDeem();
      break;
    case ItemType::spItem:
      if (lock) {
        SetShown(spItemLockObj, true);
        SetDeem();
      }
      break;
    case ItemType::wheelItem:
      if (lock) {
        SetShown(wheelItemLockObj, true);
        SetDeem();
      }
      break;
    // Nothing is added for these two. A locked ad3Item gets its badge and count from ShowAdPieces,
    // which has to run after this method because HideBadges above would remove them.
    case ItemType::nomalItem:
    case ItemType::ad3Item:
      break;
  }
}

void ItemTypeButtonUI::SetCheckAD(bool on) {
  for (int i = 0; i < static_cast<int>(adCheckObj.size()); ++i) {
    // With checkCount 2 and three marks, indices 0 and 1 show and index 2 hides; passing false
    // hides them all.
    SetShown(adCheckObj[static_cast<size_t>(i)], on && i < checkCount);
  }
}

void ItemTypeButtonUI::ShowAdPieces(int watched) {
  // The stored lock state and type decide here, so they must be up to date before the call; for
  // other items it does nothing.
  if (!isLock || thisItemType != ItemType::ad3Item) return;
  SetShown(adItemLockObj, true);
  SetDeem();
  if (Text* label = adPiecesText.Get()) {
    label->SetText(std::to_string(watched) + "/3");
    // The label's parent is what gets switched, here and in HideBadges, so the label must sit
    // under a parent object of its own.
    label->GetGameObject()->GetTransform()->Parent()->GetGameObject()->SetActive(true);
  }
}

void ItemTypeButtonUI::HideBadges() {
  if (Text* label = adPiecesText.Get()) label->GetGameObject()->GetTransform()->Parent()->GetGameObject()->SetActive(false);
  SetShown(adItemLockObj, false);
  SetShown(storeItemLockObj, false);
  SetShown(spItemLockObj, false);
  SetShown(wheelItemLockObj, false);
  SetCheckAD(false);
}

void ItemTypeButtonUI::SetIcon(std::shared_ptr<Sprite> sprite, Vec3 scale) {
  // The icon object may have been hidden by an earlier background item, so it is shown again
  // before its sprite changes.
  SetButtonImage();
  ChangeButtonImage(std::move(sprite));
  if (buttonImage) buttonImage->GetTransform()->SetLocalScale(scale);
}

void ItemTypeButtonUI::SetButtonImage() { SetShown(itemTypeButtonUI, true); }
void ItemTypeButtonUI::UnsetButtonImage() { SetShown(itemTypeButtonUI, false); }
void ItemTypeButtonUI::SetbuttonBackImage() { SetShown(itemTypeButtonBackUI, true); }
void ItemTypeButtonUI::UnsetbuttonBackImage() { SetShown(itemTypeButtonBackUI, false); }

void ItemTypeButtonUI::ChangeButtonImage(std::shared_ptr<Sprite> sprite) {
  if (buttonImage) buttonImage->sprite = std::move(sprite);
}

void ItemTypeButtonUI::ChangeButtonBackImage(std::shared_ptr<Sprite> sprite) {
  if (buttonBackImage) buttonBackImage->sprite = std::move(sprite);
}

void ItemTypeButtonUI::ChangeButtonColor(Color color) {
  if (buttonImage) buttonImage->color = color;
}

void ItemTypeButtonUI::ChangeButtonBackUIColor(Color color) {
  if (buttonBackImage) buttonBackImage->color = color;
}

void ItemTypeButtonUI::ChangeButtonAlpha(float alpha) {
  if (buttonImage) buttonImage->SetAlpha(alpha);
}

void ItemTypeButtonUI::ChangeButtonBackAlpha(float alpha) {
  if (buttonBackImage) buttonBackImage->SetAlpha(alpha);
}

void ItemTypeButtonUI::ChangeButtonSize(float n) {
  if (!buttonImage) return;
  // Only a RectTransform has a size to set. The value serves as both width and height, so 132
  // gives a 132 by 132 square.
  if (auto* rect = dynamic_cast<RectTransform*>(buttonImage->GetTransform())) rect->SetSize({n, n});
}

void ItemTypeButtonUI::SetDeem() { SetShown(deemObject, true); }
void ItemTypeButtonUI::UnSetDeem() { SetShown(deemObject, false); }

}  // namespace meow
