/*
 * Drives the making screen from tab clicks to saved edits. A tab click sets nowPartOrder and
 * nowPartKind and rebuilds the grid; each grid button then carries one handler for a usable part
 * and one for a locked part. Usable parts go through charPartSetting, and a change that returns
 * false ends in SaveFailed, which reloads the character. Locked parts lead to an advert, the store
 * view or a toast. Callbacks hold a Ref to the canvas and test it before use, because they can run
 * after the screen has gone.
 */
#include "maker/MakingCanvas.h"

#include <deque>

#include "ads/AdsManager.h"
#include "data/AtlasInfo.h"
#include "data/ItemGetRoot.h"
#include "data/LayerTable.h"
#include "data/OrderUtil.h"
#include "data/StringInfo.h"
#include "data/TableName.h"
#include "data/XMLManager.h"
#include "engine/base/CompositeFormat.h"
#include "engine/base/Localization.h"
#include "engine/base/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/layout/Prefab.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/CollectionSeed.h"
#include "game/FixedText.h"
#include "game/InGameManager.h"
#include "maker/InMakingManager.h"
#include "maker/ItemTypeButtonUI.h"
#include "maker/MakingRandomiser.h"
#include "ui/AlertView.h"
#include "ui/SAlertViewUI.h"
#include "ui/TweenUtil.h"

namespace meow {
namespace {

// How long dontTouchPanel stays active once Start has run, in seconds.
constexpr float kDontTouchSeconds = 0.3f;

bool IsAdvertType(int type) {
  return type == static_cast<int>(ItemType::adItem) || type == static_cast<int>(ItemType::ad3Item);
}
bool IsSpecialType(int type) {
  return type == static_cast<int>(ItemType::spItem) || type == static_cast<int>(ItemType::wheelItem);
}

// A missing store counts as not owned, so parts are shown locked rather than given away.
bool Owns(const CharPart& part) {
  XMLManager* store = XMLManager::Instance();
  return store && store->CheckIsHave("item_seq", part.charPartItem.seq);
}

}  // namespace

// The note's text is set once here; CreateEachPartButton later only switches the object on and
// off. Passing true lets the search reach a Text that is still inactive.
void MakingCanvas::Awake() {
  if (multiInfo) {
    if (auto* note = multiInfo->GetComponentInChildren<Text>(true)) note->SetText(Localization::Get(kMultiInfoKey));
  }
}

// Both routines are started first and finish later, after a delay or a frame, so the rest of the
// setup does not wait for them.
void MakingCanvas::Start() {
  Log::Info("MakingCanvas Awake Log");
  StartRoutine(SetDontTouch());
  StartRoutine(ShowOpenTab());
  Ref<MakingCanvas> self(this);
  if (InGameManager* game = InGameManager::Instance) {
    ScreenHooks hooks;
    // The label is looked up at each call instead of being captured, so the hook yields null once
    // the canvas or its text is gone.
    hooks.coinLabel = [self]() -> Text* { return self ? self->coinText.Get() : nullptr; };
    hooks.refreshItems = [] {
      if (InMakingManager::Instance) InMakingManager::Instance->MakingSceneRefresh();
    };
    // The hooks are stored under the scene name, and OnDestroy clears them with the same key.
    game->SetScreenHooks(kSceneName, std::move(hooks));
    game->GetCoinText(coinText.Get());
    game->GetCoinXmlAndShow();
  }
  // The listener is added before RequestBanner, so a banner that loads at once is not missed.
  bannerListener_ = AdsManager::OnLoadedBanner.AddListener([self](float height) {
    if (self) self->OnLoadedBanner(height);
  });
  if (AdsManager* ads = AdsManager::Instance) {
    ads->RequestBanner();
    ads->WatchAdWithAppStart();
  }
}

void MakingCanvas::OnDestroy() {
  // Zero means that Start never registered a listener, so there is nothing to remove.
  if (bannerListener_) AdsManager::OnLoadedBanner.RemoveListener(bannerListener_);
  if (InGameManager* game = InGameManager::Instance) game->ClearScreenHooks(kSceneName);
}

// The panel is tested again after the wait, since the screen may have been torn down in the
// meantime.
Routine MakingCanvas::SetDontTouch() {
  if (dontTouchPanel) dontTouchPanel->SetActive(true);
  co_await WaitSeconds{kDontTouchSeconds};
  if (dontTouchPanel) dontTouchPanel->SetActive(false);
}

// Finds the tab by name: each child of menuContent is expected to be called what
// OrderUtil::EnumToString gives for its order. With no such child, or no ScrollRect above the
// strip, the scroll position is left alone.
Routine MakingCanvas::ShowOpenTab() {
  co_await NextFrame{};
  GameObject* tabs = menuContent.Get();
  if (!tabs) co_return;
  auto* strip = tabs->GetComponentInParent<ScrollRect>();
  Transform* open = tabs->GetTransform()->Find(OrderUtil::EnumToString(nowPartOrder));
  auto* tab = open ? dynamic_cast<RectTransform*>(open) : nullptr;
  if (!strip || !tab) co_return;
  // The scroll offset depends on the tab's final rectangle, so pending layout has to be applied
  // before it is measured.
  Canvas::ForceUpdateCanvases();
  strip->ScrollIntoView(*tab, true);
}

// Shrinks or grows each listed rectangle so that its top sits just below the banner. A height of
// zero or less puts the top back at offset 0, so the same method also undoes the shift.
void MakingCanvas::OnLoadedBanner(float bannerHeight) {
  // The banner height is in screen pixels; the offsets are in canvas units.
  Canvas* canvas = Canvas::RootOf(*GetGameObject());
  const float scale = canvas ? canvas->ScaleFactor() : 1.0f;
  // Offsets run downwards as negative values. A banner of 150 pixels at a scale of 1.5 gives a top
  // of -100.
  const float top = bannerHeight > 0 ? -bannerHeight / scale : 0.0f;
  for (const Ref<RectTransform>& ref : bannerChangeTransforms) {
    RectTransform* rect = ref.Get();
    if (!rect) continue;
    // Move the top edge (offset of the top-right corner) and keep the bottom edge.
    const Vec2 position = rect->AnchoredPosition();
    // The anchored position refers to the pivot, so the bottom edge lies pivot.y times the height
    // below it. With a top of -100 and a bottom of -1000, the new height is 900, and a pivot of
    // 0.5 puts the position at -550. Because the bottom is recomputed to the same value, repeated
    // banner events do not add up.
    const float bottom = position.y - rect->sizeDelta.y * rect->pivot.y;
    rect->sizeDelta.y = top - bottom;
    rect->SetAnchoredPosition({position.x, bottom + rect->sizeDelta.y * rect->pivot.y});
  }
}

// The menu sequence is ignored; the tab name alone decides which grid opens.
void MakingCanvas::OnTabMenuClick(const std::string& nowButtonMenu, const std::string&) {
  OnPartMenuClick(nowButtonMenu);
}

void MakingCanvas::OnPartMenuClick(const std::string& nowButtonMenu) { CreateEachPartButton(nowButtonMenu); }

void MakingCanvas::AlertAD(const std::string&, const std::string&) {}

// Opens a tab and rebuilds its grid. Buttons appear in the order they are added: clear button,
// owned special parts, normal parts, owned advert parts, owned store parts, then the locked
// advert, store and special parts. A name that is not an order leaves the screen untouched.
void MakingCanvas::CreateEachPartButton(const std::string& nowButtonMenu) {
  const auto order = OrderUtil::StringToEnum(nowButtonMenu);
  if (!order) return;
  // Both fields must be set before ShowLocks and CreateClearButton, which read nowPartKind.
  nowPartOrder = *order;
  nowPartKind = OrderUtil::OrderToKind(nowPartOrder);
  XMLManager* store = XMLManager::Instance();
  if (!store) return;
  const int group = LayerTable::Current().OrderValue(nowPartOrder);
  const auto parts = store->listAllPartDic.find(group);
  const auto keys = store->listAllPartKeysDic.find(group);

  ClearGrid();
  ShowLocks();
  if (multiInfo) multiInfo->SetActive(CharPartSetting::IsMultipleKind(nowPartKind));
  if (textView && textView->ActiveSelf()) {
    if (charactorView) charactorView->SetActive(true);
    textView->SetActive(false);
  }
  CreateClearButton();
  // Called once per rebuild, after the old buttons are hidden and before AddPartButton asks the
  // pool for the first one.
  if (ContentObjectPool) ContentObjectPool->SetIdx();
  // This check comes after the clearing, so a tab without catalog entries shows only its clear
  // button and not the previous tab's parts.
  if (parts == store->listAllPartDic.end() || keys == store->listAllPartKeysDic.end()) return;

  // The queues keep catalog key order inside each group, while the groups themselves are laid out
  // by the loops further down.
  std::deque<CharPartPtr> charPartType1Q, charPartType2Q, charPartType3Q, nomalQ, adQ, storeQ, specialQ;
  // The key list gives the order and the dictionary gives the part; a key with no part behind it
  // is skipped.
  for (int key : keys->second) {
    const CharPartPtr* found = parts->second.Find(key);
    if (!found || !*found) continue;
    const int type = (*found)->itemType;
    if (IsAdvertType(type)) {
      charPartType1Q.push_back(*found);
    } else if (IsSpecialType(type)) {
      charPartType2Q.push_back(*found);
    } else if (type == static_cast<int>(ItemType::storeItem)) {
      charPartType3Q.push_back(*found);
    } else {
      // Takes every type not named above, so a part with an unknown type value is treated as a
      // normal, unlocked one.
      nomalQ.push_back(*found);
    }
  }

  for (const CharPartPtr& part : charPartType2Q) {
    // Tested before ownership, so a hidden reward gets neither an owned nor a locked button.
    if (CollectionSeed::IsHiddenReward(part->charPartItem.seq)) continue;
    if (Owns(*part)) {
      // Owned wheel parts are drawn as spItem too; only the locked ones further down keep their
      // own type.
      AddPartButton(part, false, ItemType::spItem, LockedHandler(nullptr));
    } else {
      specialQ.push_back(part);
    }
  }
  for (const CharPartPtr& part : nomalQ) AddPartButton(part, false, ItemType::nomalItem, LockedHandler(nullptr));
  for (const CharPartPtr& part : charPartType1Q) {
    if (Owns(*part)) {
      AddPartButton(part, false, static_cast<ItemType>(part->itemType), LockedHandler(nullptr));
    } else {
      adQ.push_back(part);
    }
  }
  for (const CharPartPtr& part : charPartType3Q) {
    if (Owns(*part)) {
      AddPartButton(part, false, ItemType::storeItem, LockedHandler(nullptr));
    } else {
      storeQ.push_back(part);
    }
  }
  for (const CharPartPtr& part : adQ)
    AddPartButton(part, true, static_cast<ItemType>(part->itemType), LockedHandler(part));
  for (const CharPartPtr& part : storeQ) AddPartButton(part, true, ItemType::storeItem, LockedHandler(part));
  for (const CharPartPtr& part : specialQ) {
    AddPartButton(part, true, static_cast<ItemType>(part->itemType), LockedHandler(part));
  }
}

// Part buttons are only switched off so that the pool can hand them out again. Children tagged
// kOtherButtonTag do not go back to the pool and are destroyed.
void MakingCanvas::ClearGrid() {
  GameObject* grid = bottomElementContentsRoot.Get();
  if (!grid) return;
  for (size_t i = 0; i < grid->ChildCount(); ++i) {
    GameObject* child = grid->Child(i);
    child->SetActive(false);
    if (child->CompareTag(kOtherButtonTag)) GameObject::Destroy(child);
  }
}

// Made from the same template as the part buttons but instantiated directly, outside the pool.
void MakingCanvas::CreateClearButton() {
  GameObject* grid = bottomElementContentsRoot.Get();
  if (!grid) return;
  GameObject* button = Prefab::Instantiate(partButtonTemplate, grid->GetTransform());
  if (!button) return;
  button->SetName("ClearButton");
  button->GetTransform()->SetAsFirstSibling();
  auto* ui = button->GetComponent<ItemTypeButtonUI>();
  if (!ui) return;
  Ref<MakingCanvas> self(this);
  // Copied by value, so the button keeps clearing the kind it was built for even if nowPartKind
  // changes later.
  const KindType kind = nowPartKind;
  ui->CreateClearButton([self, kind] {
    if (!self) return;
    // Head and upper body may not be left empty, so clearing them puts on a default part.
    // FaceAcFront is cleared together with its rear kind. Other kinds are simply removed.
    switch (kind) {
      case KindType::CatUpper:
        self->OnBodyClearEvent();
        break;
      case KindType::CatHead:
        self->OnHeadClearEvent();
        break;
      case KindType::FaceAcFront:
        self->OnFaceAcClearEvent();
        break;
      default:
        self->OnPartClearEvent(kind);
        break;
    }
  });
  ui->ChangeItemTypeImage(false, ItemType::nomalItem);
}

// Takes a button from the pool and fills it for one part. Both handlers are handed over together,
// and isLock affects only how the button is drawn.
void MakingCanvas::AddPartButton(const CharPartPtr& part, bool isLock, ItemType drawType, Handler ifNotHave) {
  if (!ContentObjectPool) return;
  GameObject* button = ContentObjectPool->nowButton(partButtonTemplate);
  if (!button) return;
  // A reused button keeps its old place among the children, so it is moved to the end to make grid
  // order follow call order.
  button->GetTransform()->SetAsLastSibling();
  auto* ui = button->GetComponent<ItemTypeButtonUI>();
  if (!ui) return;
  Ref<MakingCanvas> self(this);
  ui->CreatePartButton(part, std::move(ifNotHave), [self, part] {
    if (self) self->OnPartButtonClickEvent(part);
  });
  ui->ChangeItemTypeImage(isLock, drawType);
  XMLManager* store = XMLManager::Instance();
  // Progress is shown only for locked three-advert parts; the count is read afresh at each
  // rebuild.
  if (isLock && drawType == ItemType::ad3Item && store) {
    ui->ShowAdPieces(store->CheckAdCount(TableName::Item, part->charPartItem.seq));
  }
}

// Picks what a tap on a locked part does. Null stands for an owned or free part, whose locked
// handler should never run and so only logs an error. The part is captured only where an advert
// must know what to unlock.
MakingCanvas::Handler MakingCanvas::LockedHandler(const CharPartPtr& part) {
  Ref<MakingCanvas> self(this);
  if (!part) {
    return [self] {
      if (self) self->ItemLockError();
    };
  }
  switch (static_cast<ItemType>(part->itemType)) {
    case ItemType::adItem:
      return [self, part] {
        if (self) self->AlertADAndGetItem(part);
      };
    case ItemType::ad3Item:
      return [self, part] {
        if (self) self->AlertAD3AndGetItem(part);
      };
    case ItemType::storeItem:
      return [self] {
        if (self) self->GoStoreView();
      };
    case ItemType::spItem:
      return [self] {
        if (self) self->GoCollectionView();
      };
    case ItemType::wheelItem:
      return [self] {
        if (self) self->GoFortuneWheelView();
      };
    case ItemType::nomalItem:
      break;
  }
  return [self] {
    if (self) self->ItemLockError();
  };
}

void MakingCanvas::ItemLockError() {
  Log::Error("아이템이 잠금해제되어있는데 ItemTypeButtonUI의 IfNotHaveCallBack 콜백을 들어오면 안된다");
}

// Taps during a tween are dropped, so a part is not changed in the middle of an animation.
void MakingCanvas::OnPartButtonClickEvent(const CharPartPtr& charPart) {
  if (TweenUtil::isTweening) return;
  if (charPartSetting && !charPartSetting->CheckCreatePart(charPart)) SaveFailed();
}

void MakingCanvas::OnPartClearEvent(KindType removeKind) {
  if (charPartSetting && !charPartSetting->CheckRemovePart(removeKind)) SaveFailed();
}

// Puts on the catalog's initial head instead of removing the current one, which keeps the head
// filled.
void MakingCanvas::OnHeadClearEvent() {
  XMLManager* store = XMLManager::Instance();
  if (store && charPartSetting &&
      !charPartSetting->CheckCreatePart(store->UsePartByItemSeq(LayerTable::Current().headInitSeq))) {
    SaveFailed();
  }
}

void MakingCanvas::OnBodyClearEvent() {
  XMLManager* store = XMLManager::Instance();
  if (store && charPartSetting &&
      !charPartSetting->CheckCreatePart(store->UsePartByItemSeq(LayerTable::Current().upperInitSeq))) {
    SaveFailed();
  }
}

// Front and rear are two separate removals. If the front one fails, the rear one is not tried, and
// SaveFailed reloads both from the record.
void MakingCanvas::OnFaceAcClearEvent() {
  if (!charPartSetting) return;
  if (!charPartSetting->CheckRemovePart(KindType::FaceAcFront) ||
      !charPartSetting->CheckRemovePart(KindType::FaceAcRear)) {
    SaveFailed();
  }
}

// The character is rebuilt only if the record could be set back; the player is told in either
// case.
void MakingCanvas::SaveFailed() {
  XMLManager* store = XMLManager::Instance();
  if (store && store->SetModifyWEAR("-1") && InMakingManager::Instance) {
    InMakingManager::Instance->InitMakingCharacter();
  }
  ShowSaveFailed();
}

void MakingCanvas::ShowSaveFailed() {
  if (alertView) alertView->CheckAlert(Localization::Get(StringInfo::NotSaved), std::nullopt);
}

// Confirming saves and then leaves. Cancelling also leaves for the main scene, but without saving,
// so it does not mean staying here.
void MakingCanvas::SaveButtonClick() {
  const std::string text = CompositeFormat(Localization::Get(StringInfo::MakSave_Q), {std::string("\n")});
  Ref<MakingCanvas> self(this);
  Alert(
      text,
      [self] {
        if (!self) return;
        if (AdsManager* ads = AdsManager::Instance) ads->WatchAdWithExitMaking();
        self->SaveMakedCharacter();
      },
      [self] {
        if (self) self->GoMainScene();
      });
}

// When an existing character is being modified, its number is passed on together with the inModify
// flag. The number returned is kept in modifyNum before the scene changes.
void MakingCanvas::SaveMakedCharacter() {
  XMLManager* store = XMLManager::Instance();
  InGameManager* game = InGameManager::Instance;
  if (store) {
    const auto number = store->SaveMakedWEAR(game && game->inModify, game ? game->modifyNum : 0);
    if (!number) {
      // Not saved: the player stays with the character and may try again.
      ShowSaveFailed();
      return;
    }
    if (game) game->modifyNum = *number;
  }
  GoMainScene();
}

// Ends modify mode, so it must run after SaveMakedCharacter has read inModify.
void MakingCanvas::GoMainScene() {
  if (InGameManager* game = InGameManager::Instance; game && game->inModify) game->inModify = false;
  SceneManager::LoadScene("MainScene");
}

// Nothing happens until the player confirms. The making record is reset first and the character is
// then rebuilt from it; if the reset fails, the rebuild is left to SaveFailed.
void MakingCanvas::OnClearButtonClick() {
  Alert(
      Localization::Get(StringInfo::MakClearInfo),
      [self = Ref<MakingCanvas>(this)] {
        XMLManager* store = XMLManager::Instance();
        if (store && !store->SetMakedWEAR()) {
          if (self) self->SaveFailed();
          return;
        }
        if (InMakingManager::Instance) InMakingManager::Instance->InitMakingCharacter();
      },
      nullptr);
}

void MakingCanvas::OnRandomiseClick() {
  if (TweenUtil::isTweening || !charPartSetting) return;
  // The randomiser gets copies of the tabs and locks but works on the live character. It is used
  // only within this call.
  MakingRandomiser randomiser(*charPartSetting, OpenableTabs(), lockedKinds);
  if (!randomiser.Dress(random_)) {
    SaveFailed();
    return;
  }
  // Reopens the current tab so that its grid is built again after the change.
  CreateEachPartButton(OrderUtil::EnumToString(nowPartOrder));
}

void MakingCanvas::OnLockTabClick() {
  // A toggle: erase returns 0 when the kind was not locked, and only then is it inserted. Locks
  // are held by kind, so tabs that share a kind lock together.
  if (!lockedKinds.erase(nowPartKind)) lockedKinds.insert(nowPartKind);
  ShowLocks();
}

// Returns orders in child order. Inactive tabs and children whose names are not orders are left
// out.
std::vector<OrderType> MakingCanvas::OpenableTabs() const {
  std::vector<OrderType> orders;
  GameObject* tabs = menuContent.Get();
  if (!tabs) return orders;
  for (size_t i = 0; i < tabs->ChildCount(); ++i) {
    GameObject* tab = tabs->Child(i);
    if (!tab->ActiveSelf()) continue;
    if (const auto order = OrderUtil::StringToEnum(tab->Name())) orders.push_back(*order);
  }
  return orders;
}

void MakingCanvas::ShowLocks() {
  if (lockOnMark) lockOnMark->SetActive(lockedKinds.contains(nowPartKind));
  GameObject* tabs = menuContent.Get();
  if (!tabs) return;
  for (size_t i = 0; i < tabs->ChildCount(); ++i) {
    GameObject* tab = tabs->Child(i);
    const auto order = OrderUtil::StringToEnum(tab->Name());
    // Tabs without a child named "Lock" are passed over.
    Transform* mark = tab->GetTransform()->Find("Lock");
    if (order && mark) mark->GetGameObject()->SetActive(lockedKinds.contains(OrderUtil::OrderToKind(*order)));
  }
}

void MakingCanvas::OnSettingClick() {
  if (settingView) settingView->SetActive(true);
}

void MakingCanvas::GoStoreView() {
  if (TweenUtil::isTweening) return;
  if (storeView) {
    storeView->SetActive(true);
  } else {
    Toast(StringInfo::MakFromStore);
  }
}

void MakingCanvas::GoCollectionView() { Toast(StringInfo::MakFromCollection); }

void MakingCanvas::GoFortuneWheelView() { Toast(StringInfo::MakFromWheel); }

void MakingCanvas::Toast(std::string_view key) {
  if (sAlertView) sAlertView->SAlert(Localization::Get(key));
}

void MakingCanvas::OnMoreGameClick() {
  if (moreGameView) moreGameView->SetActive(true);
}

// Two passes, so every tab is off before the first one is switched on again.
void MakingCanvas::InitOrderTypeButton() {
  GameObject* tabs = menuContent.Get();
  if (!tabs) return;
  for (size_t i = 0; i < tabs->ChildCount(); ++i) tabs->Child(i)->SetActive(false);
  for (size_t i = 0; i < tabs->ChildCount(); ++i) tabs->Child(i)->SetActive(true);
}

void MakingCanvas::AlertADAndGetItem(const CharPartPtr& charPart) { WatchAdForPart(charPart, false); }

void MakingCanvas::AlertAD3AndGetItem(const CharPartPtr& charPart) { WatchAdForPart(charPart, true); }

// Offers an advert for a locked part and grants the reward only on Success. Loading shows a toast,
// and other states end silently.
void MakingCanvas::WatchAdForPart(const CharPartPtr& part, bool threeAdverts) {
  if (!part || !alertView) return;
  Ref<MakingCanvas> self(this);
  auto onResult = [self, part, threeAdverts](AdsCallbackState state) {
    if (!self) return;
    if (state == AdsCallbackState::Loading) {
      if (self->sAlertView) self->sAlertView->SAlert(Localization::Get(StringInfo::ADLoadAd));
      return;
    }
    if (state != AdsCallbackState::Success) return;
    InGameManager* game = InGameManager::Instance;
    XMLManager* store = XMLManager::Instance();
    if (!game || !store) return;
    const std::string& seq = part->charPartItem.seq;
    // A three-advert part is stored piece by piece, with the count read when the advert succeeds.
    // With one piece already counted, the table is "item_seq_piece2". A single advert writes
    // straight to "item_seq", the table that Owns checks.
    const std::string table =
        threeAdverts ? "item_seq_piece" + std::to_string(store->CheckAdCount("item_seq", seq) + 1) : "item_seq";
    if (!game->AddItem(table, seq, ItemGetRoot::AD)) self->ShowSaveFailed();
    // The refresh follows even a failed AddItem, so the buttons show what the store really holds.
    if (InMakingManager::Instance) InMakingManager::Instance->MakingSceneRefresh();
  };
  const std::string text = FixedText::AdvertUnlockQuestion(threeAdverts);
  AlertViewOptions options;
  // The advert starts only when the player accepts; the result handler is copied into the delegate
  // and outlives this call.
  options.okButtonDelegate = [onResult] {
    if (AdsManager* ads = AdsManager::Instance) ads->WatchVideoWithGetItem(onResult);
  };
  alertView->ImageAlert(text,
                        AtlasInfo::GetAtlasNotNumbering(AtlasInfo::AllUIAtlas, part->charPartItem.spriteName), options);
}

void MakingCanvas::Alert(const std::string& text, Handler onOk, Handler onCancel) {
  if (!alertView) return;
  AlertViewOptions options;
  options.okButtonDelegate = std::move(onOk);
  options.cancelButtonDelegate = std::move(onCancel);
  alertView->Alert(text, options);
}

}  // namespace meow
