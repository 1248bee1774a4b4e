/*
 * Fills the main screen's list with one button per catalogue item of a kind and gives each button
 * two callbacks, one to use the item and one for when it is not owned. CreateAllObjButton sorts
 * the items through the member queues and calls CreateAllTypeButton in display order. Using an
 * item goes to the ObjectListReceiver, found at tap time; an advert item that is not owned goes
 * through a question and an advert before it is granted. Building only appends, so
 * ClearViewContents has to run first when the list is to be replaced.
 */
#include "maker/VerticalViewUI.h"

#include "ads/AdsManager.h"
#include "data/AtlasInfo.h"
#include "data/ItemGetRoot.h"
#include "data/ObjectInfo.h"
#include "data/StringInfo.h"
#include "data/XMLManager.h"
#include "data/XmlValue.h"
#include "engine/base/Localization.h"
#include "engine/base/Log.h"
#include "engine/base/Preferences.h"
#include "engine/layout/Prefab.h"
#include "game/FixedText.h"
#include "game/GoADView.h"
#include "game/InGameManager.h"
#include "maker/ItemTypeButtonUI.h"
#include "maker/ObjectListReceiver.h"

namespace meow {

// The four listed types need ownership and count as locked when there is no store; every other
// type is unlocked without a lookup.
bool VerticalViewUI::IsUnlocked(const ItemPart& item) {
  switch (static_cast<ItemType>(item.itemType)) {
    case ItemType::adItem:
    case ItemType::storeItem:
    case ItemType::spItem:
    case ItemType::wheelItem: {
      XMLManager* store = XMLManager::Instance();
      return store && store->CheckIsHave(item.seqName, item.typeSeq);
    }
    default: return true;
  }
}

ObjectListReceiver* VerticalViewUI::Receiver() { return GameObject::FindObjectOfType<ObjectListReceiver>(); }

void VerticalViewUI::ClearViewContents() {
  GameObject* list = verticalContentView.Get();
  if (!list) return;
  for (size_t c = 0; c < list->ChildCount(); ++c) GameObject::Destroy(list->Child(c));
}

// Returns null when there is no list, the template cannot be created, or it has no
// ItemTypeButtonUI; callers must check.
ItemTypeButtonUI* VerticalViewUI::NewButton(const std::string& name) {
  GameObject* list = verticalContentView.Get();
  if (!list) return nullptr;
  GameObject* button = Prefab::Instantiate(buttonTemplate, list->GetTransform());
  if (!button) return nullptr;
  // List entries are found by their sprite key.
  button->SetName(name);
  // Display order is creation order, which the queue order in CreateAllObjButton relies on.
  button->GetTransform()->SetAsLastSibling();
  return button->GetComponent<ItemTypeButtonUI>();
}

void VerticalViewUI::CreateAllObjButton(int nowObjMenu) {
  // Set before the buttons are built, because CreateAllTypeButton copies it into their callbacks.
  groupSeq = nowObjMenu;
  XMLManager* store = XMLManager::Instance();
  if (!store) return;
  const auto catalog = store->listAllObjDic.find(nowObjMenu);
  // Callbacks run long after this call, so they hold a Ref and test it instead of keeping a bare
  // pointer.
  Ref<VerticalViewUI> self(this);

  if (nowObjMenu == static_cast<int>(FriendType::Bubble)) {
    if (ItemTypeButtonUI* button = NewButton("TextSettingButton")) {
      button->UnsetbuttonBackImage();
      button->SetButtonImage();
      button->ChangeButtonImage(AtlasInfo::GetAtlasNotNumbering(AtlasInfo::AllUIAtlas, "icon_cp"));
      // The button is tinted with the saved text colour, or with the default font colour when none
      // is saved.
      const int color = Preferences::GetInt(StringInfo::preferenceKeyList[4], ObjectInfo::defFontColor);
      button->ChangeButtonColor(ObjectInfo::TextColor(color));
      button->SetButtonClick([self] {
        if (self) self->OntextSettingButtonClick();
      });
      button->ChangeItemTypeImage(false, ItemType::nomalItem);
      textSettingButton = button->GetGameObject();
    }
  }
  if (nowObjMenu == static_cast<int>(FriendType::BG)) {
    if (ItemTypeButtonUI* button = NewButton("RemoveBGButton")) {
      button->UnsetButtonImage();
      button->SetbuttonBackImage();
      button->ChangeButtonBackImage(AtlasInfo::GetAtlasNotNumbering(AtlasInfo::AllUIAtlas, "btn_remove_n"));
      button->SetButtonClick([] {
        if (ObjectListReceiver* receiver = Receiver()) receiver->UnSetBG();
      });
      button->ChangeItemTypeImage(false, ItemType::nomalItem);
    }
  }
  // Tested only here so that the text setting and background removal buttons appear even for a
  // kind without catalogue entries.
  if (catalog == store->listAllObjDic.end()) return;

  // The queues are members and still hold the previous list; without clearing, its items would
  // show up under this kind.
  for (auto* queue : {&itemPartType1Q, &itemPartType2Q, &itemPartType3Q, &nomalQ, &adQ, &storeQ, &specialQ}) {
    queue->clear();
  }
  for (const auto& [key, item] : catalog->second) {
    switch (static_cast<ItemType>(item.itemType)) {
      case ItemType::adItem: itemPartType1Q.push_back(item); break;
      case ItemType::spItem:
      case ItemType::wheelItem: itemPartType2Q.push_back(item); break;
      case ItemType::storeItem: itemPartType3Q.push_back(item); break;
      default: nomalQ.push_back(item); break;
    }
  }
  const FriendType kind = static_cast<FriendType>(nowObjMenu);
  auto add = [&](const ItemPart& item, bool isLock) {
    CreateAllTypeButton(kind, item, isLock, static_cast<ItemType>(item.itemType));
  };
  // Owned special items come first, then normal, owned advert and owned store items, and after
  // them the locked ones as advert, store, special. With a locked special S, a normal N, an owned
  // advert item A and a locked store item T, the list reads N, A, T, S.
  for (const ItemPart& item : itemPartType2Q) IsUnlocked(item) ? add(item, false) : specialQ.push_back(item);
  for (const ItemPart& item : nomalQ) add(item, false);
  for (const ItemPart& item : itemPartType1Q) IsUnlocked(item) ? add(item, false) : adQ.push_back(item);
  for (const ItemPart& item : itemPartType3Q) IsUnlocked(item) ? add(item, false) : storeQ.push_back(item);
  for (const ItemPart& item : adQ) add(item, true);
  for (const ItemPart& item : storeQ) add(item, true);
  for (const ItemPart& item : specialQ) add(item, true);
}

ItemTypeButtonUI* VerticalViewUI::CreateAllTypeButton(FriendType friendType, const ItemPart& itemPart, bool isLock,
                                                      ItemType itemType) {
  ItemTypeButtonUI* button = NewButton(itemPart.typeSeq);
  if (!button) return nullptr;
  Ref<VerticalViewUI> self(this);
  // The callbacks need their own copy, since itemPart refers to a queue entry that the next list
  // clears.
  const ItemPart item = itemPart;
  ItemTypeButtonUI::Action ifNotHave;
  switch (itemType) {
    case ItemType::adItem:
      ifNotHave = [self, item] {
        if (self) self->AlertADAndGetItem(item);
      };
      break;
    case ItemType::storeItem:
    case ItemType::spItem:
    case ItemType::wheelItem:
      // For these types the not-owned callback only logs "not used".
      ifNotHave = [] { Log::Info("안씀"); };
      break;
    default:
      // Types that land here are unlocked by IsUnlocked, so this callback is not expected to run
      // and logs an error if it does.
      ifNotHave = [self] {
        if (self) self->ItemLockError();
      };
      break;
  }
  // An itemSeq that does not parse as a number is passed on as 0.
  const int n = XmlValue::ParseInt(itemPart.itemSeq).value_or(0);
  // Copied so that the button keeps the group it was built for after groupSeq moves to another
  // kind.
  const int group = groupSeq;
  const std::string seq = itemPart.typeSeq;
  ItemTypeButtonUI::Action use;
  switch (friendType) {
    case FriendType::BG:
      // A background with typeSeq "-1" gets no entry, so the button created above is taken away
      // again.
      if (itemPart.typeSeq == "-1") {
        GameObject::Destroy(button->GetGameObject());
        return nullptr;
      }
      use = [n] {
        if (ObjectListReceiver* receiver = Receiver()) receiver->SetBG(n);
      };
      break;
    case FriendType::Object1:
      use = [group, n, seq] {
        if (ObjectListReceiver* receiver = Receiver()) receiver->CreateObj1(group, n, seq);
      };
      break;
    case FriendType::Object2:
      use = [group, n, seq] {
        if (ObjectListReceiver* receiver = Receiver()) receiver->CreateObj2(group, n, seq);
      };
      break;
    case FriendType::Animal:
      use = [group, n, seq] {
        if (ObjectListReceiver* receiver = Receiver()) receiver->CreateAnimal(group, n, seq);
      };
      break;
    case FriendType::Bubble:
      use = [group, n, seq] {
        if (ObjectListReceiver* receiver = Receiver()) receiver->CreateBubble(group, n, seq);
      };
      break;
    case FriendType::Text:
      use = [group, n, seq] {
        if (ObjectListReceiver* receiver = Receiver()) receiver->CreateObjectText(group, n, seq);
      };
      break;
    default:
      // The log says that the ItemPart is not specified. The button stays in the list with its
      // type mark but without callbacks, and the caller gets null.
      Log::Error("ItemPart가 명시되지 않음");
      button->ChangeItemTypeImage(isLock, itemType);
      return nullptr;
  }
  button->CreateItemPartButton(friendType, itemPart, std::move(ifNotHave), std::move(use));
  button->ChangeItemTypeImage(isLock, itemType);
  return button;
}

void VerticalViewUI::OntextSettingButtonClick() {
  if (fontSettingPanel) fontSettingPanel->SetActive(!fontSettingPanel->ActiveSelf());
}

void VerticalViewUI::AlertAD(const std::string& seqName, const std::string& itemSeq) {
  XMLManager* store = XMLManager::Instance();
  // The bundle is -1 when there is no store, and the panel is still opened with that value.
  const int bundle = store ? store->SelectBundleByItemSeq(seqName, itemSeq) : -1;
  Log::Info("VerticalViewUI: offer bundle " + std::to_string(bundle) + " for " + seqName + " " + itemSeq);
  if (!goADView) return;
  if (auto* offer = goADView->GetComponent<GoADView>()) {
    offer->PopupGoADPanel(false, bundle);
  } else {
    // A panel without a GoADView component is simply shown, with no bundle passed.
    goADView->SetActive(true);
  }
}

void VerticalViewUI::AlertADAndGetItem(const ItemPart& itemPart) { WatchAdForItem(itemPart, false); }

void VerticalViewUI::AlertAD3AndGetItem(const ItemPart& itemPart) { WatchAdForItem(itemPart, true); }

// Shared by both advert entry points; threeAdverts selects the wording of the question. Without an
// alert view nothing happens.
void VerticalViewUI::WatchAdForItem(const ItemPart& itemPart, bool threeAdverts) {
  if (!alertView) return;
  Ref<VerticalViewUI> self(this);
  const ItemPart item = itemPart;
  // Holds a Ref to the view and a copy of the item, because the result arrives after the question
  // is answered, when the list may have been rebuilt.
  auto onResult = [self, item](AdsCallbackState state) {
    if (!self) return;
    // Loading only shows a short notice and grants nothing; of the other states, only Success goes
    // on to the grant.
    if (state == AdsCallbackState::Loading) {
      if (self->sAlertView) self->sAlertView->SAlert(Localization::Get(StringInfo::ADLoadAd));
      return;
    }
    if (state != AdsCallbackState::Success) return;
    if (InGameManager* game = InGameManager::Instance) game->AddItem(item.seqName, item.typeSeq, ItemGetRoot::AD);
    // Comes after AddItem so that the refreshed screen sees the new item as owned.
    if (ObjectListReceiver* receiver = Receiver()) receiver->MainSceneRefresh();
  };
  AlertViewOptions options;
  // The advert starts only from the OK button; opening the question alone requests nothing.
  options.okButtonDelegate = [onResult] {
    if (AdsManager* ads = AdsManager::Instance) ads->WatchVideoWithGetItem(onResult);
  };
  alertView->ImageAlert(FixedText::AdvertUnlockQuestion(threeAdverts),
                        AtlasInfo::GetAtlasNotNumbering(AtlasInfo::AllUIAtlas, item.typeSeq), options);
}

// The message says that an unlocked item must not reach the not-owned callback.
void VerticalViewUI::ItemLockError() {
  Log::Error("아이템이 잠금해제되어있는데 ItemTypeButtonUI의 IfNotHaveCallBack 콜백을 들어오면 안된다");
}

}  // namespace meow
