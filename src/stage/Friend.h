#pragma once

#include <vector>

#include "data/CharPart.h"
#include "data/FriendType.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "maker/CharPartSetting.h"

namespace meow {

// A placed object of the stage. For a character it owns the rendered
// character through its part rules.
class Friend : public Behaviour {
 public:
  FriendType friendType = FriendType::Char;
  int groupSeq = 0;
  Ref<CharPartSetting> charPartSetting;

  // Rebuilds the rendered character from a list of parts, touching no record.
  void CreateCharacter(const std::vector<CharPartPtr>& list);

 protected:
  void Awake() override;
};

}  // namespace meow
