#pragma once

#include <string>
#include <vector>

#include "data/CharPart.h"
#include "data/CharTr.h"
#include "data/FriendType.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "maker/CharPartSetting.h"
#include "maker/CharSimpleObjectPool.h"

namespace meow {

class Tools;
class Text;

// A placed object of the stage: its fields mirror its transform record in the
// scene data file. The object root above it holds position, depth and size;
// the render object below it the picture (or the rendered character).
class Friend : public Behaviour {
 public:
  static constexpr float CHAR_REN_SIZE_X = 541.0f;
  static constexpr float CHAR_REN_SIZE_Y = 693.0f;
  static constexpr float TEXTOBJ_REN_SIZE_X = 112.0f;
  static constexpr float TEXTOBJ_REN_SIZE_Y = 112.0f;

  Ref<GameObject> goFriendRoot;
  Ref<GameObject> goRender;
  Ref<GameObject> goTools;
  std::string toolsTemplate = "ToolFrame";
  Ref<CharSimpleObjectPool> charSimpleObjectPool;
  Ref<CharPartSetting> charPartSetting;
  // The lock mark shown while the player does not own what this object shows.
  Ref<GameObject> notOwnedMark;

  int groupSeq = 0;
  FriendType friendType = FriendType::Char;
  int trSeq = 0;
  int friendSeq = 0;
  float positionX = 0;
  float positionY = 0;
  int sortingOrder = 0;
  float scale = 1;
  bool isReversed = false;
  float objectRenderSizeX = 0;
  float objectRenderSizeY = 0;

  // False (fields untouched) when the record's numbers are not decimal integers.
  bool SetTrInfo(const CharTr& charTr);
  void SetTrInfo(int friendSeq_, int trSeq_, float positionX_, float positionY_, int sortingOrder_, float scale_,
                 bool isReversed_);
  void SetGroup(int setGroupSeq);
  void SaveTrDic(int groupSeq_, const CharTr& tmpTr);
  void SetTransform();
  // Puts a placed object where its changed record says (position, scale,
  // draw order, flip), as building it from the record would.
  void PlaceAt(const CharTr& charTr);
  // Places a new object and writes its record; false when the record could
  // not be stored (the caller removes the object again).
  bool SetMainCharTr(const CharTr& charTr);

  void SetCharacterToolLine();
  void SetTextObjToolLine();
  // False when the sprite does not exist.
  bool SetObj1Render(const std::string& imgName);
  bool SetObj2Render(const std::string& imgName);
  bool SetAnimalRender(const std::string& imgName);
  bool SetBubbleObjRender(const std::string& imgName);
  bool SetTextObjRender(const std::string& imgName);
  void SetTextRender(GameObject& text, int usedSeq);

  // Rebuilds the rendered character from a list of parts, touching no record.
  void CreateCharacter(const std::vector<CharPartPtr>& list);
  Tools* SetTools();
  // Shows or hides this object's tool frame.
  void ShowTools(bool shown);
  // Shows the lock mark at the top of the object's box, or hides it.
  void ShowNotOwned(bool notOwned);
  bool ShowsNotOwned() const;

  // Edits of this object's record. Their saves are queued: a failure comes
  // back later as a rollback, which the main screen shows (InMainManager).
  bool SetTrValueXml(std::string_view att, const std::string& value);
  // Both position attributes in one save.
  bool SetPositionXml();
  void RemoveThisTr();

  // The object root's transform (this object's parent).
  Transform* RootTransform() const;

 protected:
  void Awake() override;

 private:
  bool ShowPicture(std::string_view atlas, const std::string& imgName, bool fixedTextSize);
};

}  // namespace meow
