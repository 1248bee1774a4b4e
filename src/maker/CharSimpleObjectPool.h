#pragma once

#include <map>
#include <string>

#include "data/KindType.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace meow {

// Owns the rendered part objects of one character and reuses them: each
// single kind keeps one object, each face accessory one object inside its
// kind's container; they are hidden and shown again, never destroyed.
// The maps are kept while the pool is inactive: forgetting them would leave
// the old objects showing beside new ones when the character is shown again.
class CharSimpleObjectPool : public Behaviour {
 public:
  // Templates by prefab name: one rendered part (sprite, sorting group,
  // CharPartUse) and a container with its own sorting group.
  std::string partTemplate = "CharPart";
  std::string containerTemplate = "CharPartContainer";

  std::map<int, Ref<GameObject>> indexPartDic;
  std::map<int, Ref<GameObject>> multiContainerDic;
  std::map<std::string, Ref<GameObject>> FaceAcFrontDic;
  std::map<std::string, Ref<GameObject>> FaceAcRearDic;

  // The kind's part, shown; null for a multiple kind.
  GameObject* NowPart(KindType kind);
  // The item's part inside the kind's container, shown; null for a single kind.
  GameObject* NowPartMultiple(KindType kind, const std::string& itemSeq);
  // Hides what the slot (a kind value) shows.
  void UnsetNowPart(int slot);

  static bool IsMultipleKind(KindType kind) { return kind == KindType::FaceAcFront || kind == KindType::FaceAcRear; }

 private:
  GameObject* CreateFrom(const std::string& prefab, Transform* parent, std::string name);
};

}  // namespace meow
