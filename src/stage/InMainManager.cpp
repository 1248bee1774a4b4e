/*
 * Builds the stage from the scene data file, lets the player add, select and clear objects, and
 * keeps screen, file and undo history in step. Loading turns stored records into placed Friends
 * and a background; creating goes the other way, spawning an object first and then storing its
 * record. Both paths share allScreenChar, maxTrSeq and sortingTop, the source of the limits,
 * transform numbers and sorting order. Edits reach the history through the store's save and
 * rollback counters, compared in every Update, so code that restores or redraws the stage must
 * bring the seen counters up to date afterwards.
 */
#include "stage/InMainManager.h"
#include "stage/StagePictureOffer.h"

#include <algorithm>
#include <set>

#include "data/AtlasInfo.h"
#include "data/StageChanges.h"
#include "data/StringInfo.h"
#include "data/XMLManager.h"
#include "data/XmlValue.h"
#include "engine/base/Application.h"
#include "engine/base/CompositeFormat.h"
#include "engine/base/Localization.h"
#include "engine/base/Log.h"
#include "engine/core/Input.h"
#include "engine/layout/Prefab.h"
#include "engine/world/Physics2D.h"
#include "stage/MainCanvas.h"
#include "stage/StageOwnership.h"
#include "stage/TMPObject.h"

namespace meow {
namespace {

// Starting points AutoTransform uses in turn once its diagonal has run off the stage. The step is
// added before placing, so the first object after {-4, -3} stands at (-3, -2).
constexpr std::array<Vec2, 5> kRestartPoints = {Vec2{-4, -3}, Vec2{-3, -5}, Vec2{-2, -7}, Vec2{-4, -5},
                                                Vec2{-3, -7}};
constexpr const char* kPlaceFailedKey = "Scene.Main.PlaceFailed";
// Told for a failed redo as well, since PutStage serves both directions.
constexpr const char* kUndoFailedKey = "Scene.UndoFailed";
constexpr const char* kEditNotSavedKey = "Scene.Main.EditNotSaved";
// Takes Text as the highest kind. A kind added after it must change this as well as the loops that
// spell out groups 0 to 6.
constexpr int kStageGroups = static_cast<int>(FriendType::Text) + 1;

}  // namespace

InMainManager* InMainManager::Instance = nullptr;

// A second manager destroys itself and leaves Instance alone; OnDestroy clears the pointer only
// for its owner, so the duplicate's end does not unregister the live one.
void InMainManager::Awake() {
  if (Instance && Instance != this) {
    GameObject::Destroy(GetGameObject());
    return;
  }
  Instance = this;
  Log::Info("InMainManager Awake Log");
}

void InMainManager::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

// The stage is built before the history takes its first snapshot, and the counters are read last.
// Whatever was saved up to here is therefore the starting state and not a step the player could
// undo.
void InMainManager::Start() {
  positionChanged = true;
  Init();
  if (XMLManager* store = XMLManager::Instance()) {
    history.Reset(store->StageSnapshot());
    store->PrepareQueuedSaves();
    seenStageWrites = store->SaveCount(XmlDocuments::xmlFileName);
    seenRollbacks = store->RollbackCount(XmlDocuments::xmlFileName);
    seenQueuedRollbacks = store->QueuedRollbackCount(XmlDocuments::xmlFileName);
  }
  ShowHistoryButtons();
}

// Detects edits by the save count alone, so all saves between two looks become one step: with 7
// seen and 10 now, a single snapshot is recorded. That is how an action with several writes is
// undone as a whole.
void InMainManager::NoteStageEdits() {
  XMLManager* store = XMLManager::Instance();
  if (!store) return;
  const uint64_t writes = store->SaveCount(XmlDocuments::xmlFileName);
  if (writes == seenStageWrites) return;
  seenStageWrites = writes;
  history.Record(store->StageSnapshot());
  // Remembered for ShowFailedSaves: a queued save can fail frames later, and the message must then
  // speak of an edit and not of an undo.
  newestSaveIsHistoryStep = false;
  ShowHistoryButtons();
}

void InMainManager::FollowFile(std::string held) {
  if (!history.MoveTo(held)) history.Record(std::move(held));
}

// Puts a snapshot into the file and the screen, returning whether the store accepted it. On
// success the history is not moved here; Undo and Redo do that with UndoApplied and RedoApplied.
// On refusal the history follows the file instead.
bool InMainManager::PutStage(const std::string& snapshot) {
  XMLManager* store = XMLManager::Instance();
  if (!store) return false;
  // Saved off the frame like the edits it takes back; a write that fails
  // later is taken back by ShowFailedSaves.
  StageRecords::RestoredMoves moves;
  // An empty result means the placement-only restore does not apply, and the whole stage is
  // restored instead. A result of false is a refusal and is not tried again the other way.
  const std::optional<bool> placed =
      store->RestorePlacements(history.Current(), snapshot, XmlDocuments::SaveMode::Queued, moves);
  const bool put = placed ? *placed : store->RestoreStage(snapshot, XmlDocuments::SaveMode::Queued);
  // A refused save leaves the document as the file holds it.
  std::string held = put ? snapshot : store->StageSnapshot();
  // The screen still shows history.Current() at this point, which makes it the right "before" for
  // the comparison. This holds because Undo and Redo call NoteStageEdits first.
  if (!put || !PlaceRestored(moves)) RebuildChanged(history.Current(), held);
  // Without this catch-up the next Update would take the restore's own save for a new edit, or
  // redraw for a rollback already dealt with here.
  seenStageWrites = store->SaveCount(XmlDocuments::xmlFileName);
  seenRollbacks = store->RollbackCount(XmlDocuments::xmlFileName);
  seenQueuedRollbacks = store->QueuedRollbackCount(XmlDocuments::xmlFileName);
  newestSaveIsHistoryStep = true;
  if (!put) {
    FollowFile(std::move(held));
    Toast(Localization::Get(kUndoFailedKey));
  }
  return put;
}

// Init only raises maxTrSeq and sortingTop and does not remove objects, so the old stage and both
// numbers must be cleared first. Setting positionChanged makes the next new object start from the
// origin again.
void InMainManager::DrawStageFromFile() {
  RemoveStageObjects();
  maxTrSeq = 0;
  sortingTop = 0;
  positionChanged = true;
  Init();
}

// Compares rollback counts only after ApplyFailedSaves, so a failure applied in this call is
// noticed at once. A rise means the screen may show something the file does not hold.
void InMainManager::ShowFailedSaves() {
  XMLManager* store = XMLManager::Instance();
  if (!store) return;
  store->ApplyFailedSaves();
  const uint64_t rollbacks = store->RollbackCount(XmlDocuments::xmlFileName);
  if (rollbacks == seenRollbacks) return;
  seenRollbacks = rollbacks;
  Log::Warning("InMainManager: a stage save failed; the stage is drawn again from the file");
  DrawStageFromFile();
  // Taken after the redraw, so that NoteStageEdits, which Update calls next, does not see the
  // rolled back saves as an edit. FollowFile sets the history's step instead.
  seenStageWrites = store->SaveCount(XmlDocuments::xmlFileName);
  FollowFile(store->StageSnapshot());
  ShowHistoryButtons();
  // A failed save that returned false was told by its caller; a queued one by nobody yet.
  const uint64_t queued = store->QueuedRollbackCount(XmlDocuments::xmlFileName);
  if (queued == seenQueuedRollbacks) return;
  seenQueuedRollbacks = queued;
  Toast(Localization::Get(newestSaveIsHistoryStep ? kUndoFailedKey : kEditNotSavedKey));
}

// The screen ends as a whole rebuild from the file would leave it: the same
// objects in the same order, the same bookkeeping; only the objects whose
// records changed are built again. When only placements changed the
// selection stays; otherwise nothing is selected.
void InMainManager::RebuildChanged(const std::string& before, const std::string& after) {
  XMLManager* store = XMLManager::Instance();
  const StageChanges changes = StageChanges::Between(before, after);
  positionChanged = true;
  if (!store || !changes.readable) {
    DrawStageFromFile();
    return;
  }
  // The cheap way: no object was added, removed or altered and the background is the same. Two
  // equal snapshots also end here, as PlaceMoved accepts an empty list. When it refuses it has
  // changed nothing, so the full path below starts clean.
  if (changes.objects.empty() && !changes.background && PlaceMoved(MovedRecords(changes.moved))) return;
  Deselect();
  std::map<StageChanges::Key, std::vector<GameObject*>> placed;
  std::vector<GameObject*> kept;
  // PlacedRoots returns only objects that have a Friend, so friend_ needs no null check.
  for (GameObject* object : PlacedRoots()) {
    const Friend* friend_ = object->GetComponentInChildren<Friend>(true);
    const StageChanges::Key key{friend_->groupSeq, friend_->trSeq};
    if (changes.objects.contains(key)) {
      GameObject::Destroy(object);
      continue;
    }
    // A list for each key, because a file may hold two records with the same group and number;
    // they are handed out again in screen order.
    placed[key].push_back(object);
    kept.push_back(object);
  }
  if (changes.background) {
    // Cleared first because InitBG leaves the picture alone when the new stage has no background
    // record.
    if (BG) BG->sprite = nullptr;
    if (bgNotOwnedMark) bgNotOwnedMark->SetActive(false);
    InitBG();
  }
  // The bookkeeping is refilled from the records below, so entries of objects that are gone do not
  // linger and count towards the limits.
  SetTrDic();
  maxTrSeq = 0;
  sortingTop = 0;
  std::vector<GameObject*> order;
  for (int g = 0; g < kStageGroups; ++g) {
    if (g == static_cast<int>(FriendType::BG) || !store->LoadAllMAINGROUPTr(g)) continue;
    // A copy, since listMAIN_ObjTr belongs to the store and PlaceRecord calls back into the store
    // while this loop runs.
    const std::vector<CharTr> records = store->listMAIN_ObjTr;
    for (const CharTr& record : records) {
      const auto tr = XmlValue::ParseInt(record.trSeq);
      if (!tr) continue;
      maxTrSeq = std::max(maxTrSeq, *tr);
      std::vector<GameObject*>& objects = placed[{g, *tr}];
      GameObject* object = nullptr;
      if (changes.objects.contains({g, *tr})) {
        // PlaceRecord can return null for a record that names nothing placeable; the record then
        // simply has no object in the order.
        if (Friend* made = PlaceRecord(g, record)) object = made->goFriendRoot.Get();
      } else if (!objects.empty()) {
        // An unchanged object is reused and taken off its list, so a second record with the same
        // key gets the next object and not the same one twice.
        object = objects.front();
        objects.erase(objects.begin());
        allScreenChar[g][*tr] = record;
        sortingTop = std::max(sortingTop, record.order);
        if (changes.moved.contains({g, *tr})) object->GetComponentInChildren<Friend>(true)->PlaceAt(record);
      }
      if (object) order.push_back(object);
    }
  }
  // Objects built again went to the end: the file's order is put back.
  if (order != kept) {
    // Moving each to the end in turn leaves them in file order. With A, B, C and B rebuilt, the
    // children stand as A, C, B; the moves give C, B, A, then C, A, B, then A, B, C.
    for (GameObject* object : order) object->GetTransform()->SetAsLastSibling();
  }
}

// A restore that only moved objects puts them where their records say; the
// selected object stays selected, as after the edit.
bool InMainManager::PlaceRestored(const StageRecords::RestoredMoves& moves) {
  // False sends PutStage on to RebuildChanged, which compares the snapshots itself.
  if (!moves.only) return false;
  positionChanged = true;
  return PlaceMoved(moves.records);
}

// The stage's records of the moved objects, each with its group; a key
// without a readable record is left out (PlaceMoved then refuses).
std::vector<std::pair<int, CharTr>> InMainManager::MovedRecords(const std::set<StageChanges::Key>& moved) {
  XMLManager* store = XMLManager::Instance();
  std::vector<std::pair<int, CharTr>> records;
  for (int g = 0; g < kStageGroups; ++g) {
    // Equal bounds mean that no moved key lies between {g, 0} and {g + 1, 0}, so the group need
    // not be loaded.
    if (moved.lower_bound({g, 0}) == moved.lower_bound({g + 1, 0})) continue;
    if (!store->LoadAllMAINGROUPTr(g)) continue;
    for (const CharTr& record : store->listMAIN_ObjTr) {
      const auto tr = XmlValue::ParseInt(record.trSeq);
      if (tr && moved.contains({g, *tr})) records.emplace_back(g, record);
    }
  }
  return records;
}

// Only placements changed: the moved objects are put where their records
// say, and the rest stays as built. False, with nothing changed, unless
// every moved record is its key's only one and names exactly one placed
// object (the caller rebuilds).
bool InMainManager::PlaceMoved(const std::vector<std::pair<int, CharTr>>& records) {
  std::map<StageChanges::Key, std::pair<const CharTr*, int>> targets;  // the record, how many objects have its key
  std::set<std::string_view> names;
  for (const auto& [group, record] : records) {
    const auto tr = XmlValue::ParseInt(record.trSeq);
    // A failed emplace is a second record with the same key: which object it means cannot be told,
    // so the caller has to rebuild.
    if (!tr || !targets.emplace(StageChanges::Key{group, *tr}, std::pair{&record, 0}).second) return false;
    // A view into the record's own string, as targets holds pointers to the records: `records`
    // must stay alive and unchanged until the end of this method.
    names.insert(record.trSeq);
  }
  std::vector<std::pair<Friend*, const CharTr*>> moves;
  Transform* root = charTrRoot.Get();
  for (size_t c = 0; root && c < root->ChildCount(); ++c) {
    // A placed object is named by its transform number (Friend::SetTransform).
    GameObject* object = root->GetChild(c)->GetGameObject();
    // The name is a quick filter before the component lookup. Objects of different groups may
    // share a number, so the group and number are still compared below.
    if (object->IsDestroying() || !names.contains(object->Name())) continue;
    Friend* placed = object->GetComponentInChildren<Friend>(true);
    auto it = placed ? targets.find({placed->groupSeq, placed->trSeq}) : targets.end();
    if (it == targets.end()) continue;
    // Two objects with one key are ambiguous. Refusing here is still free, as moves are only
    // collected in this loop and applied after it.
    if (++it->second.second > 1) return false;
    moves.emplace_back(placed, it->second.first);
  }
  // Catches records without an object: three moved records but two objects found give false. Past
  // this line nothing can fail, so the moves are made all together or not at all.
  if (moves.size() != targets.size()) return false;
  for (auto& [placed, record] : moves) {
    allScreenChar[placed->groupSeq][placed->trSeq] = *record;
    placed->PlaceAt(*record);
  }
  // Counted afresh because the front object may have moved back: with orders 4 and 7, a 7 that
  // becomes 2 leaves 4 as the top.
  sortingTop = 0;
  for (const auto& [group, kept] : allScreenChar) {
    for (const auto& [tr, record] : kept) sortingTop = std::max(sortingTop, record.order);
  }
  return true;
}

// Edits since the last look are recorded first, so they become the step that is undone and are not
// lost. The history moves only when PutStage succeeded; after a refusal FollowFile has already
// placed it.
void InMainManager::Undo() {
  NoteStageEdits();
  const auto target = history.UndoTarget();
  if (target && PutStage(*target)) history.UndoApplied();
  ShowHistoryButtons();
}

// Same order as Undo: the target is asked for after new edits are in the history, since they can
// change what may be redone.
void InMainManager::Redo() {
  NoteStageEdits();
  const auto target = history.RedoTarget();
  if (target && PutStage(*target)) history.RedoApplied();
  ShowHistoryButtons();
}

void InMainManager::ShowHistoryButtons() {
  if (undoButton) undoButton->interactable = history.CanUndo();
  if (redoButton) redoButton->interactable = history.CanRedo();
}

// Gives 30 for texts and 10 for every other group.
int InMainManager::LimitOf(int groupSeq) {
  return groupSeq == static_cast<int>(FriendType::Text) ? 3 * CHAR_COUNT_MAX : CHAR_COUNT_MAX;
}

// SetTrDic comes first because placing fills the lists it empties. Characters are built before the
// object groups in rising order, the same order RebuildChanged restores, so both ways end with the
// same sibling order.
void InMainManager::Init() {
  SetTrDic();
  InitAllChar();
  InitBG();
  for (int g = 2; g <= 6; ++g) InitAllObj(g);
}

void InMainManager::SetTrDic() {
  allScreenChar.clear();
  for (int g = 0; g <= 6; ++g) allScreenChar[g] = {};
}

// The Friend may sit on a child of the template, so callers that give up destroy goFriendRoot and
// not the Friend's own object. A template without a Friend is destroyed here, leaving nothing
// behind on the stage.
Friend* InMainManager::Spawn(const std::string& templateName) {
  if (!charTrRoot) return nullptr;
  GameObject* root = Prefab::Instantiate(templateName, charTrRoot.Get());
  if (!root) return nullptr;
  Friend* made = root->GetComponentInChildren<Friend>(true);
  if (!made) GameObject::Destroy(root);
  return made;
}

// Rebuilding: a record that names nothing placeable (an unknown item, a lost
// character or bubble text, a number that is not a number) is skipped with a
// log and kept in the file; the rest of the stage is still built.
void InMainManager::InitAllChar() {
  XMLManager* store = XMLManager::Instance();
  if (!store || !store->LoadAllMAINGROUPTr(0)) return;
  // Copied because placing a character or bubble calls the store again while the loop runs.
  const std::vector<CharTr> records = store->listMAIN_ObjTr;
  for (const CharTr& record : records) {
    // Raised before placing and even if placing fails: a skipped record stays in the file, and a
    // new object must not be given its number.
    if (const auto tr = XmlValue::ParseInt(record.trSeq); tr && *tr > maxTrSeq) maxTrSeq = *tr;
    PlaceRecord(0, record);
  }
}

void InMainManager::InitAllObj(int groupSeq) {
  XMLManager* store = XMLManager::Instance();
  if (!store || !store->LoadAllMAINGROUPTr(groupSeq)) return;
  const std::vector<CharTr> records = store->listMAIN_ObjTr;
  for (const CharTr& record : records) {
    if (const auto tr = XmlValue::ParseInt(record.trSeq); tr && *tr > maxTrSeq) maxTrSeq = *tr;
    PlaceRecord(groupSeq, record);
  }
}

Friend* InMainManager::PlaceRecord(int groupSeq, const CharTr& record) {
  return groupSeq == static_cast<int>(FriendType::Char) ? PlaceCharRecord(record)
                                                         : PlaceObjectRecord(groupSeq, record);
}

// The numbers are checked before spawning, so a broken record costs no object. Once spawned, a
// character whose parts cannot be loaded must be destroyed again.
Friend* InMainManager::PlaceCharRecord(const CharTr& record) {
  const auto tr = XmlValue::ParseInt(record.trSeq);
  const auto used = XmlValue::ParseInt(record.usedSeq);
  if (!tr || !used) {
    Log::Warning("InMainManager: stage character \"" + record.trSeq + "\" has no usable numbers; skipped");
    return nullptr;
  }
  Friend* made = Spawn(charTemplate);
  if (!made) return nullptr;
  if (!LoadMainChar(*made, *used)) {
    Log::Warning("InMainManager: stage character " + record.trSeq + " names no made character; skipped");
    GameObject::Destroy(made->goFriendRoot.Get());
    return nullptr;
  }
  made->SetCharacterToolLine();
  made->SetGroup(0);
  made->SetTrInfo(record);
  made->SaveTrDic(0, record);
  made->SetTransform();
  ShowOwnership(*made);
  return made;
}

// The stored number is looked up in the group's catalog, and the item's typeSeq chooses the
// picture. A missing group, an unreadable number and an unknown item all end as a null item and
// are skipped in the same way.
Friend* InMainManager::PlaceObjectRecord(int groupSeq, const CharTr& record) {
  XMLManager* store = XMLManager::Instance();
  if (!store) return nullptr;
  const auto tr = XmlValue::ParseInt(record.trSeq);
  const auto used = XmlValue::ParseInt(record.usedSeq);
  const auto catalog = store->listAllObjDic.find(groupSeq);
  const ItemPart* item = catalog != store->listAllObjDic.end() && used ? catalog->second.Find(*used) : nullptr;
  if (!tr || !item) {
    Log::Warning("InMainManager: stage object \"" + record.trSeq + "\" of group " + std::to_string(groupSeq) +
                 " names no catalog item; skipped");
    return nullptr;
  }
  Friend* made = Spawn(objectTemplate);
  if (!made) return nullptr;
  bool shown = false;
  switch (static_cast<FriendType>(groupSeq)) {
    case FriendType::Object1: shown = made->SetObj1Render(item->typeSeq); break;
    case FriendType::Object2: shown = made->SetObj2Render(item->typeSeq); break;
    case FriendType::Animal: shown = made->SetAnimalRender(item->typeSeq); break;
    case FriendType::Bubble: shown = made->SetBubbleObjRender(item->typeSeq); break;
    case FriendType::Text: shown = made->SetTextObjRender(item->typeSeq); break;
    default: break;
  }
  if (shown && groupSeq == static_cast<int>(FriendType::Bubble)) {
    // The text hangs under the bubble, so destroying the bubble's root below also removes the text
    // when its record is missing.
    GameObject* text = Prefab::Instantiate(textTemplate, made->GetTransform());
    if (text) made->SetTextRender(*text, *used);
    shown = text && LoadText(*text, *used, *tr);
    if (!shown) Log::Warning("InMainManager: bubble " + record.trSeq + " has no text record; skipped");
  }
  if (!shown) {
    GameObject::Destroy(made->goFriendRoot.Get());
    return nullptr;
  }
  made->SetGroup(groupSeq);
  made->SetTrInfo(record);
  made->SaveTrDic(groupSeq, record);
  made->SetTransform();
  ShowOwnership(*made);
  return made;
}

// The background is the single record with group 1 and number 0. A missing record, an unreadable
// number or -1 sets nothing. SetBG finds the same number stored already and so does not write.
void InMainManager::InitBG() {
  XMLManager* store = XMLManager::Instance();
  if (!store) return;
  pugi::xml_node record = store->SelectOneMAINGTOUPTrByTrSeq(1, 0);
  if (!record) return;
  const auto used = XmlValue::ParseInt(record.attribute("used_seq").value());
  if (used && *used != -1) SetBG(*used);
}

// LoadOneMAIN_WEAR fills listTmpCharPart, which CreateCharacter reads right after; another load
// must not come between them. On false the Friend has not been touched.
bool InMainManager::LoadMainChar(Friend& friend_, int wearSeq) {
  XMLManager* store = XMLManager::Instance();
  if (!store || !store->LoadOneMAIN_WEAR(wearSeq)) return false;
  friend_.CreateCharacter(store->listTmpCharPart);
  return true;
}

// Texts are loaded by the bubble's item and then picked by transform number, so two bubbles of the
// same item keep separate texts.
bool InMainManager::LoadText(GameObject& tmp, int usedSeq, int trSeq) {
  XMLManager* store = XMLManager::Instance();
  auto* text = tmp.GetComponent<TMPObject>();
  if (!store || !text || !store->LoadOneMAIN_BUBBLE(usedSeq)) return false;
  const auto found = store->dicTmpBubble.find(std::to_string(trSeq));
  if (found == store->dicTmpBubble.end()) return false;
  text->bubbleText = found->second;
  text->Init(false);
  return true;
}

// Counts the bookkeeping of placed objects, not the file's records. With a limit of 10, nine
// entries let one more in and ten refuse it with a message.
bool InMainManager::IsFull(int groupSeq) {
  const int limit = LimitOf(groupSeq);
  if (static_cast<int>(allScreenChar[groupSeq].size()) < limit) return false;
  Toast(CompositeFormat(Localization::Get(StringInfo::DontMoreObj), {limit}));
  return true;
}

void InMainManager::Toast(const std::string& text) {
  if (SAlertView) SAlertView->SAlert(text);
}

// The selection is dropped before the object goes, because CreateBubble can fail after
// CreatePicture has already selected it. Returns null so that callers can return the result
// directly.
Friend* InMainManager::GiveUp(Friend& friend_) {
  Log::Error("InMainManager: the new object's record could not be stored; it is removed again");
  friend_.RemoveThisTr();
  if (nowFriend == &friend_) nowFriend = nullptr;
  GameObject::Destroy(friend_.goFriendRoot.Get());
  Toast(Localization::Get(kPlaceFailedKey));
  return nullptr;
}

// The limit is checked before anything is spawned. The object is selected only once its record is
// stored, so a failed attempt leaves the earlier selection in place.
Friend* InMainManager::CreateChar(int groupSeq, int wearSeq) {
  if (IsFull(groupSeq)) return nullptr;
  Friend* made = Spawn(charTemplate);
  if (!made) return nullptr;
  if (!LoadMainChar(*made, wearSeq)) {
    GameObject::Destroy(made->goFriendRoot.Get());
    Toast(Localization::Get(kPlaceFailedKey));
    return nullptr;
  }
  made->SetCharacterToolLine();
  made->SetGroup(groupSeq);
  if (!made->SetMainCharTr(AutoTransform(wearSeq))) return GiveUp(*made);
  ShowOwnership(*made);
  // From now on AutoTransform steps along the diagonal, so the next object does not cover this
  // one. A failed attempt leaves the flag as it was.
  positionChanged = false;
  Select(*made);
  return made;
}

// `seq` chooses the picture shown now, while `usedSeq` goes into the record. Both must name the
// same catalog item, because PlaceObjectRecord finds the picture from the stored number alone when
// the stage is rebuilt.
Friend* InMainManager::CreatePicture(int groupSeq, int usedSeq, const std::string& seq) {
  if (IsFull(groupSeq)) return nullptr;
  Friend* made = Spawn(objectTemplate);
  if (!made) return nullptr;
  bool shown = false;
  switch (static_cast<FriendType>(groupSeq)) {
    case FriendType::Object1: shown = made->SetObj1Render(seq); break;
    case FriendType::Object2: shown = made->SetObj2Render(seq); break;
    case FriendType::Animal: shown = made->SetAnimalRender(seq); break;
    case FriendType::Bubble: shown = made->SetBubbleObjRender(seq); break;
    case FriendType::Text: shown = made->SetTextObjRender(seq); break;
    default: break;
  }
  if (!shown) {
    GameObject::Destroy(made->goFriendRoot.Get());
    Toast(Localization::Get(kPlaceFailedKey));
    return nullptr;
  }
  made->SetGroup(groupSeq);
  if (!made->SetMainCharTr(AutoTransform(usedSeq))) return GiveUp(*made);
  ShowOwnership(*made);
  positionChanged = false;
  Select(*made);
  return made;
}

// The kind comes from `groupSeq`, not from the method called; this holds for the next three
// methods too.
Friend* InMainManager::CreateObj1(int groupSeq, int usedSeq, const std::string& seq) {
  return CreatePicture(groupSeq, usedSeq, seq);
}
Friend* InMainManager::CreateObj2(int groupSeq, int usedSeq, const std::string& seq) {
  return CreatePicture(groupSeq, usedSeq, seq);
}
Friend* InMainManager::CreateAnimal(int groupSeq, int usedSeq, const std::string& seq) {
  return CreatePicture(groupSeq, usedSeq, seq);
}
Friend* InMainManager::CreateObjectText(int groupSeq, int usedSeq, const std::string& imgName) {
  return CreatePicture(groupSeq, usedSeq, imgName);
}

// The picture is complete, stored and selected before the text is added, so every failure from
// there on must go through GiveUp to take the object and its record back.
Friend* InMainManager::CreateBubble(int groupSeq, int usedSeq, const std::string& imgName) {
  Friend* made = CreatePicture(groupSeq, usedSeq, imgName);
  if (!made) return nullptr;
  GameObject* textObject = Prefab::Instantiate(textTemplate, made->GetTransform());
  auto* text = textObject ? textObject->GetComponent<TMPObject>() : nullptr;
  XMLManager* store = XMLManager::Instance();
  if (!text || !store ||
      !store->CreateOneBubbleMAIN(usedSeq, made->trSeq, Localization::Get(StringInfo::defaultText))) {
    return GiveUp(*made);
  }
  // The text record was created under this item and transform number, the same pair LoadText
  // searches with when the stage is rebuilt.
  made->SetTextRender(*textObject, usedSeq);
  text->newBubbleSeq = std::to_string(usedSeq);
  text->newTrSeq = std::to_string(made->trSeq);
  text->Init(true);
  return made;
}

// Gives a new object its number, place and sorting order. After a reset the places run (0, 0), (1,
// 1) up to (4, 4); then 4 > 3.5 restarts at {-4, -3}, giving (-3, -2), (-2, -1) and so on. The
// check looks at the previous place, so one object may stand just past the limit.
CharTr InMainManager::AutoTransform(int useqSeq) {
  Vec2 position;
  if (positionChanged) {
    InitPosition = {0, 0};
  } else {
    if (InitPosition.x > 3.5f || InitPosition.y > 6.5f) {
      RandomPosition = kRestartPoints[static_cast<size_t>(i) % kRestartPoints.size()];
      InitPosition = RandomPosition;
      ++i;
    }
    InitPosition = InitPosition + AddPosition;
    position = InitPosition;
  }
  // Puts the new object above all others. It is raised here at once, while maxTrSeq is only read,
  // so a record that is then refused leaves a harmless gap in the orders.
  ++sortingTop;
  return CharTr(std::to_string(maxTrSeq + 1), std::to_string(useqSeq), Vec3(position.x, position.y, 0), 1,
                sortingTop, false);
}

// Serves both the player's choice and loading: the picture and lock mark change first, and the
// file is written only when its number differs.
void InMainManager::SetBG(int bgSeq) {
  if (BG) BG->sprite = AtlasInfo::GetAtlasNotNumbering(AtlasInfo::AllBGAtlas, std::to_string(bgSeq));
  if (bgNotOwnedMark) bgNotOwnedMark->SetActive(!StageOwnership::OwnsItem(static_cast<int>(FriendType::BG), bgSeq));
  XMLManager* store = XMLManager::Instance();
  if (!store) return;
  pugi::xml_node record = store->SelectOneMAINGTOUPTrByTrSeq(1, 0);
  if (record) {
    // Opening the screen shows the stored background without rewriting the file.
    if (XmlValue::ParseInt(record.attribute("used_seq").value()) == bgSeq) return;
    store->SetOneMAINGROUPTrByTrSeq(1, 0, "used_seq", std::to_string(bgSeq));
  } else {
    store->CreateOneMAINGROUPTr(1, 0, bgSeq, CharTr());
  }
}

// Removes the record itself, which InitBG later reads as no background.
void InMainManager::UnSetBG() {
  if (BG) BG->sprite = nullptr;
  if (bgNotOwnedMark) bgNotOwnedMark->SetActive(false);
  if (XMLManager* store = XMLManager::Instance()) store->RemoveOneMAINGROUPTrByTrSeq(1, 0);
}

// Characters have a tag of their own, but groups 2 to 6 share one, so each pass keeps to its group
// by groupSeq. The selection is dropped without hiding its tools, as the object is going anyway.
void InMainManager::RemoveStageObjects() {
  for (int g = 0; g <= 6; ++g) {
    if (g == 1) continue;
    const char* tag = g == 0 ? kCharTag : kObjectTag;
    for (GameObject* object : GameObject::FindGameObjectsWithTag(tag)) {
      Friend* placed = object->GetComponentInChildren<Friend>(true);
      if (!placed || placed->groupSeq != g) continue;
      allScreenChar[g].clear();
      GameObject::Destroy(object);
    }
  }
  nowFriend = nullptr;
  if (BG) BG->sprite = nullptr;
  if (bgNotOwnedMark) bgNotOwnedMark->SetActive(false);
}

// Group 1 is left to UnSetBG. All removals happen in one call, so the next NoteStageEdits takes
// them as a single step and one undo brings the stage back.
void InMainManager::ClearAll() {
  RemoveStageObjects();
  if (XMLManager* store = XMLManager::Instance()) {
    for (int g = 0; g <= 6; ++g) {
      if (g != 1) store->RemoveAllMAINGROUPTr(g);
    }
  }
  UnSetBG();
}

void InMainManager::ClearOne(int wearSeq) {
  XMLManager* store = XMLManager::Instance();
  if (!store || !store->SelectSomeMAINGROUPTrByUsedSeq(0, std::to_string(wearSeq))) return;
  // Copied out of the store because the loop below calls the store to remove records.
  const std::set<int> copies(store->listTmpTrSeq.begin(), store->listTmpTrSeq.end());
  for (GameObject* object : GameObject::FindGameObjectsWithTag(kCharTag)) {
    Friend* placed = object->GetComponentInChildren<Friend>(true);
    if (!placed || !copies.contains(placed->trSeq)) continue;
    allScreenChar[0].erase(placed->trSeq);
    if (nowFriend == placed) nowFriend = nullptr;
    GameObject::Destroy(object);
    store->RemoveOneMAINGROUPTrByTrSeq(0, placed->trSeq);
  }
}

void InMainManager::MainSceneRefresh() {
  if (mainCanvas) mainCanvas->Refresh();
  ShowOwnership();
}

// Destroyed objects can still be children of the root, hence the IsDestroying check. Callers rely
// on every returned root having a Friend and use it without a null check.
std::vector<GameObject*> InMainManager::PlacedRoots() const {
  std::vector<GameObject*> roots;
  Transform* root = charTrRoot.Get();
  if (!root) return roots;
  for (size_t c = 0; c < root->ChildCount(); ++c) {
    GameObject* object = root->GetChild(c)->GetGameObject();
    if (!object->IsDestroying() && object->GetComponentInChildren<Friend>(true)) roots.push_back(object);
  }
  return roots;
}

void InMainManager::ShowOwnership(Friend& placed) { placed.ShowNotOwned(!StageOwnership::OwnsPlaced(placed)); }

void InMainManager::ShowOwnership() {
  for (GameObject* object : PlacedRoots()) ShowOwnership(*object->GetComponentInChildren<Friend>(true));
  XMLManager* store = XMLManager::Instance();
  // Without a store or a record the node is empty; pugixml allows reading an attribute from it, so
  // no separate check is needed.
  pugi::xml_node record = store ? store->SelectOneMAINGTOUPTrByTrSeq(1, 0) : pugi::xml_node();
  const auto used = XmlValue::ParseInt(record.attribute("used_seq").value());
  if (bgNotOwnedMark) {
    bgNotOwnedMark->SetActive(used && !StageOwnership::OwnsItem(static_cast<int>(FriendType::BG), *used));
  }
}

// Counts the marks on screen and does not ask StageOwnership again, so the number is as fresh as
// the last ShowOwnership.
int InMainManager::NotOwnedCount() const {
  int count = bgNotOwnedMark && bgNotOwnedMark->ActiveSelf() ? 1 : 0;
  for (GameObject* object : PlacedRoots()) {
    if (object->GetComponentInChildren<Friend>(true)->ShowsNotOwned()) ++count;
  }
  return count;
}

// Hiding the previous frame first keeps at most one object with tools; selecting the same object
// again skips the hiding.
void InMainManager::Select(Friend& placed) {
  if (nowFriend && nowFriend != &placed) nowFriend->ShowTools(false);
  nowFriend = &placed;
  placed.ShowTools(true);
}

void InMainManager::Deselect() {
  if (nowFriend) nowFriend->ShowTools(false);
  nowFriend = nullptr;
}

// Failed saves come before new edits: a rollback redraws the stage and updates the seen counters,
// so NoteStageEdits does not record a state the file has lost.
void InMainManager::Update() {
  ShowFailedSaves();
  NoteStageEdits();
  const Input::Shortcut shortcut = Input::GetShortcutDown();
  // Shortcuts wait while the pointer is held, so an undo cannot move or destroy an object in the
  // middle of a drag.
  if (shortcut != Input::Shortcut::None && canvasState == CanvasState::mainCanvas && !Input::GetPointer()) {
    if (shortcut == Input::Shortcut::Undo) Undo();
    else Redo();
  }
  // An opened file is taken only while the main panel is showing; on the other panels it is not
  // asked for.
  if (canvasState == CanvasState::mainCanvas) {
    if (std::optional<std::string> picture = Input::TakeOpenedFile()) StagePictureOffer::Offer(*picture, *this);
  }
  if (Input::GetPointerDown()) ClickDown();
  backPress.Step(*this, [this] { return DisMissAll(); }, [this] { QuitAlert(); });
}

// DISTANCE is the depth from the camera at which the screen point is turned into a world point.
// Only a press that hits no collider clears the selection.
void InMainManager::ClickDown() {
  Camera* camera = mainCamera ? mainCamera.Get() : Camera::Main();
  if (!camera) return;
  const Vec2 pointer = Input::PointerPosition();
  const Vec3 world = camera->ScreenToWorldPoint({pointer.x, pointer.y, DISTANCE});
  if (!Physics2D::RaycastPoint(world.XY()) && nowFriend) Deselect();
}

// Closes one thing per call, alerts before the panel beneath them, and returns whether something
// was closed.
bool InMainManager::DisMissAll() {
  for (AlertView* alert : {alertView.Get(), slAlertView.Get(), captureAlertView.Get()}) {
    if (alert && alert->DismissIfOpen()) return true;
  }
  return mainCanvas && mainCanvas->DismissPanel();
}

void InMainManager::QuitAlert() {
  // The alert of the panel on screen: the main panel's one is hidden under the others.
  AlertView* alert = alertView.Get();
  // A panel without an alert of its own falls back to the main one.
  if (canvasState == CanvasState::slCanvas && slAlertView) alert = slAlertView.Get();
  if (canvasState == CanvasState::captureCanvas && captureAlertView) alert = captureAlertView.Get();
  if (!alert) return;
  AlertViewOptions options;
  options.okButtonDelegate = [] { Application::Quit(); };
  alert->Alert(Localization::Get(StringInfo::QuitGame), options);
}

}  // namespace meow
