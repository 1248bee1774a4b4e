#pragma once

#include <map>
#include <memory>
#include <vector>

#include "data/CharPart.h"
#include "data/KindType.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "maker/CharSimpleObjectPool.h"

namespace meow {

// The part rules of one character: which kinds hold one part and which hold
// several, and how a part's linked parts come and go with it. Changes through
// CheckCreatePart / CheckRemovePart also rewrite the making record.
class CharPartSetting : public Behaviour {
 public:
  Ref<CharSimpleObjectPool> charSimpleObjectPool;
  // The object that currently shows each worn kind (for a multiple kind, the last one shown).
  std::map<KindType, Ref<GameObject>> charPartsObjDic;
  // The stage object that owns this character; the rules do not read it.
  Ref<Component> owner;

  // False when a change of the making record could not be saved; the
  // change stops there and the shown parts may differ from the record.
  bool CheckCreatePart(const std::shared_ptr<CharPart>& charPart);
  bool CheckRemovePart(KindType kindType);
  bool ChangePart(const std::shared_ptr<CharPart>& element);
  bool RemovePart(KindType kind);
  void CreatePartNotXMLChange(const std::shared_ptr<CharPart>& element);
  bool CheckIsOn(KindType kindType) const;
  // The part shown at a kind, if any.
  const CharPart* ShownPart(KindType kind) const;

  // Rebuilds the shown parts from a list, in list order, touching no record.
  void CreateCharacter(const std::vector<std::shared_ptr<CharPart>>& list);

  static bool IsMultipleKind(KindType kind) { return CharSimpleObjectPool::IsMultipleKind(kind); }

 protected:
  void Awake() override;

 private:
  // The part object for the element's kind (and item, for a multiple kind).
  GameObject* PartObjectFor(const CharPart& element);
  void Dress(GameObject& object, const std::shared_ptr<CharPart>& element);
};

}  // namespace meow
