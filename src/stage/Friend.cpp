/*
 * Keeps a placed object, its stage table entry and its stored record in step. SetTrInfo copies a
 * record into the fields, SetTransform applies them to the scene, and the Xml methods write edits
 * back under groupSeq and trSeq. These two numbers must therefore be set before anything is saved
 * or removed. The render size set by ShowPicture or a tool line method is shared by the text
 * layout and the lock mark.
 */
#include "stage/Friend.h"

#include "data/AtlasInfo.h"
#include "data/ObjectInfo.h"
#include "data/XMLManager.h"
#include "data/XmlValue.h"
#include "engine/base/Log.h"
#include "engine/layout/Prefab.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/BoxCollider2D.h"
#include "engine/world/SortingGroup.h"
#include "engine/world/SpriteRenderer.h"
#include "stage/Drag.h"
#include "stage/InMainManager.h"
#include "stage/Tools.h"

namespace meow {
namespace {

// Turns a picture's pixel size into collider units: 112 pixels become 1.12.
constexpr float kPixelsToUnits = 0.01f;

// The half turn is added to the present rotation, so a second call undoes the first.
void TurnAboutVertical(Transform& transform) {
  transform.SetLocalRotation(transform.LocalRotation() * Quaternion::Euler({0, 180, 0}));
}

}  // namespace

// Looks up only the references that are still empty, so ones assigned beforehand win.
void Friend::Awake() {
  if (!goFriendRoot && GetGameObject()->Parent()) goFriendRoot = GetGameObject()->Parent();
  if (!goRender) {
    if (Transform* render = GetTransform()->Find("FriendRender")) goRender = render->GetGameObject();
  }
  if (!charPartSetting) charPartSetting = GetGameObject()->GetComponentInChildren<CharPartSetting>(true);
  if (charPartSetting) charPartSetting->owner = this;
  if (!charSimpleObjectPool) charSimpleObjectPool = GetGameObject()->GetComponentInChildren<CharSimpleObjectPool>(true);
}

Transform* Friend::RootTransform() const { return goFriendRoot ? goFriendRoot->GetTransform() : nullptr; }

// Both numbers are parsed before any field is written. The record's usedSeq ends up in friendSeq.
bool Friend::SetTrInfo(const CharTr& charTr) {
  const auto tr = XmlValue::ParseInt(charTr.trSeq);
  const auto used = XmlValue::ParseInt(charTr.usedSeq);
  if (!tr || !used) return false;
  SetTrInfo(*used, *tr, charTr.position.x, charTr.position.y, charTr.order, charTr.scale, charTr.isReversed);
  return true;
}

void Friend::SetTrInfo(int friendSeq_, int trSeq_, float positionX_, float positionY_, int sortingOrder_, float scale_,
                       bool isReversed_) {
  friendSeq = friendSeq_;
  trSeq = trSeq_;
  positionX = positionX_;
  positionY = positionY_;
  sortingOrder = sortingOrder_;
  scale = scale_;
  isReversed = isReversed_;
}

void Friend::SetGroup(int setGroupSeq) {
  groupSeq = setGroupSeq;
  // Only 0 to 6 map to a type. With 7, groupSeq becomes 7 while friendType keeps its former value.
  if (setGroupSeq >= 0 && setGroupSeq <= 6) friendType = static_cast<FriendType>(setGroupSeq);
}

// The entry is keyed by this object's own trSeq and not by the record's text, so SetTrInfo has to
// run first.
void Friend::SaveTrDic(int groupSeq_, const CharTr& tmpTr) {
  if (InMainManager* manager = InMainManager::Instance) manager->allScreenChar[groupSeq_][trSeq] = tmpTr;
}

// Also raises the manager's maxTrSeq and sortingTop to this object's numbers; neither is ever
// lowered here. A flip is added to the current rotation, so an object that is already placed must
// go through PlaceAt.
void Friend::SetTransform() {
  InMainManager* manager = InMainManager::Instance;
  if (manager && manager->maxTrSeq < trSeq) manager->maxTrSeq = trSeq;
  if (Transform* root = RootTransform()) {
    // Named by its transform number, unique on the stage, so paths find it.
    goFriendRoot->SetName(std::to_string(trSeq));
    // The draw order also sets the depth: order 5 gives z -0.05, so a higher order has a smaller
    // z.
    root->SetLocalPosition({positionX, positionY, -0.01f * static_cast<float>(sortingOrder)});
    root->SetLocalScale({scale, scale, 1});
  }
  GetTransform()->SetLocalPosition({0, 0, 0});
  if (auto* sorting = GetGameObject()->GetComponent<SortingGroup>()) sorting->sortingOrder = sortingOrder;
  if (manager && manager->sortingTop < sortingOrder) manager->sortingTop = sortingOrder;
  // Only the render object turns. The tool frame hangs under the root and is not mirrored.
  if (isReversed && goRender) TurnAboutVertical(*goRender->GetTransform());
  SetTools();
}

void Friend::PlaceAt(const CharTr& charTr) {
  if (!SetTrInfo(charTr)) return;
  // Clears an earlier flip, since SetTransform would otherwise turn a reversed object back to the
  // front, and would leave an object whose flip was removed still mirrored.
  if (goRender) goRender->GetTransform()->SetLocalRotation(Quaternion());
  SetTransform();
}

// The order matters: SetTrInfo supplies the trSeq that the table entry and the stored record use.
// If the store refuses the record, the object is already placed and listed in allScreenChar.
bool Friend::SetMainCharTr(const CharTr& charTr) {
  if (!SetTrInfo(charTr)) return false;
  SaveTrDic(groupSeq, charTr);
  SetTransform();
  XMLManager* store = XMLManager::Instance();
  return store && store->CreateOneMAINGROUPTr(groupSeq, trSeq, charTr.usedSeq, charTr);
}

void Friend::SetCharacterToolLine() {
  objectRenderSizeX = CHAR_REN_SIZE_X;
  objectRenderSizeY = CHAR_REN_SIZE_Y;
}

void Friend::SetTextObjToolLine() {
  objectRenderSizeX = TEXTOBJ_REN_SIZE_X;
  objectRenderSizeY = TEXTOBJ_REN_SIZE_Y;
}

// A missing sprite returns before anything changes, so the old picture, size and collider stay.
// Text objects get the fixed 112 by 112 box whatever their sprite measures; the others take the
// sprite's pixel size.
bool Friend::ShowPicture(std::string_view atlas, const std::string& imgName, bool fixedTextSize) {
  auto sprite = AtlasInfo::GetAtlasNotNumbering(atlas, imgName);
  if (!sprite) {
    Log::Error("Friend: no sprite \"" + imgName + "\" in " + std::string(atlas));
    return false;
  }
  if (goRender) {
    if (auto* renderer = goRender->GetComponent<SpriteRenderer>()) renderer->sprite = sprite;
  }
  if (fixedTextSize) {
    SetTextObjToolLine();
  } else {
    objectRenderSizeX = sprite->PixelSize().x;
    objectRenderSizeY = sprite->PixelSize().y;
  }
  if (auto* collider = GetGameObject()->GetComponent<BoxCollider2D>()) {
    collider->size = Vec2{objectRenderSizeX, objectRenderSizeY} * kPixelsToUnits;
  }
  return true;
}

bool Friend::SetObj1Render(const std::string& imgName) { return ShowPicture(AtlasInfo::AllObject1Atlas, imgName, false); }
bool Friend::SetObj2Render(const std::string& imgName) { return ShowPicture(AtlasInfo::AllObject2Atlas, imgName, false); }
bool Friend::SetAnimalRender(const std::string& imgName) { return ShowPicture(AtlasInfo::AllAnimalAtlas, imgName, false); }
bool Friend::SetBubbleObjRender(const std::string& imgName) {
  return ShowPicture(AtlasInfo::AllBubbleAtlas, imgName, false);
}
bool Friend::SetTextObjRender(const std::string& imgName) { return ShowPicture(AtlasInfo::AllTextAtlas, imgName, true); }

// Needs the render size, so the picture must be set first. The offsets are added to the text's
// present position, so a second call on the same text shifts it again.
void Friend::SetTextRender(GameObject& text, int usedSeq) {
  auto* rect = text.GetComponent<RectTransform>();
  if (!rect) return;
  // Bubble styles outside the layout tables count as style 0.
  const size_t u = usedSeq >= 0 && static_cast<size_t>(usedSeq) < ObjectInfo::bubblePosUps.size()
                       ? static_cast<size_t>(usedSeq)
                       : 0;
  // The height cut is subtracted before the ratios below scale the box. For a picture 400 wide,
  // the base width is 40, and a width ratio of 0.8 makes it 32.
  rect->sizeDelta = {objectRenderSizeX * 0.1f, objectRenderSizeY * 0.1f - ObjectInfo::bubbleHeightDowns[u]};
  const Vec3 p = rect->LocalPosition();
  rect->SetLocalPosition({p.x + ObjectInfo::bubblePosLR[u], p.y + ObjectInfo::bubblePosUps[u], 0.001f});
  rect->sizeDelta = {rect->sizeDelta.x * ObjectInfo::bubbleWidthRatios[u],
                     rect->sizeDelta.y * ObjectInfo::bubbleHeightRatios[u]};
}

void Friend::CreateCharacter(const std::vector<CharPartPtr>& list) {
  if (charPartSetting) charPartSetting->CreateCharacter(list);
}

// The frame is created once, hidden, and reused by later calls. This is also where the object's
// Drag learns its Friend, without which it moves and stores nothing.
Tools* Friend::SetTools() {
  Transform* root = RootTransform();
  if (!root) return nullptr;
  if (!goTools) {
    GameObject* frame = Prefab::Instantiate(toolsTemplate, root);
    if (!frame) return nullptr;
    goTools = frame;
    frame->SetActive(false);
  }
  auto* tools = goTools->GetComponent<Tools>();
  if (tools) tools->SetToolTrTop(GetTransform()->LocalPosition());
  if (auto* drag = GetGameObject()->GetComponent<Drag>()) drag->friend_ = this;
  return tools;
}

void Friend::ShowTools(bool shown) {
  if (goTools) goTools->SetActive(shown);
}

void Friend::ShowNotOwned(bool notOwned) {
  GameObject* mark = notOwnedMark.Get();
  if (!mark) return;
  mark->SetActive(notOwned);
  if (!notOwned) return;
  const auto* picture = mark->GetComponent<SpriteRenderer>();
  // Half the mark's height is taken off so that its upper edge meets the top of the box. For a
  // render height of 693 the top is at 3.465, and a mark 0.5 high is centred at 3.215. Without a
  // sprite the centre sits on the edge.
  const float half = picture && picture->sprite ? picture->LocalRect().height * 0.5f : 0;
  mark->GetTransform()->SetLocalPosition({0, objectRenderSizeY * kPixelsToUnits * 0.5f - half, 0});
}

bool Friend::ShowsNotOwned() const { return notOwnedMark && notOwnedMark->ActiveSelf(); }

bool Friend::SetTrValueXml(std::string_view att, const std::string& value) {
  XMLManager* store = XMLManager::Instance();
  return store && store->SetSomeMAINGROUPTrByTrSeq(groupSeq, trSeq, {{att, value}}, XMLManager::SaveMode::Queued);
}

bool Friend::SetPositionXml() {
  XMLManager* store = XMLManager::Instance();
  return store && store->SetSomeMAINGROUPTrByTrSeq(groupSeq, trSeq,
                                                   {{"position_x", XmlValue::FloatText(positionX)},
                                                    {"position_y", XmlValue::FloatText(positionY)}},
                                                   XMLManager::SaveMode::Queued);
}

// Removes the stored record and the stage table entry but leaves the scene object, which the
// caller destroys, as ClearUtil does.
void Friend::RemoveThisTr() {
  if (XMLManager* store = XMLManager::Instance()) store->RemoveOneMAINGROUPTrByTrSeq(groupSeq, trSeq);
  if (InMainManager* manager = InMainManager::Instance) manager->allScreenChar[groupSeq].erase(trSeq);
}

}  // namespace meow
