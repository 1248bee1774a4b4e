#include "stage/Friend.h"

#include "engine/core/GameObject.h"

namespace meow {

void Friend::Awake() {
  if (!charPartSetting) charPartSetting = GetGameObject()->GetComponentInChildren<CharPartSetting>(true);
  if (charPartSetting) charPartSetting->owner = this;
}

void Friend::CreateCharacter(const std::vector<CharPartPtr>& list) {
  if (charPartSetting) charPartSetting->CreateCharacter(list);
}

}  // namespace meow
