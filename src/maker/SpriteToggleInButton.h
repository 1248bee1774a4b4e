#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Sprite.h"
#include "engine/ui/Image.h"
#include "maker/ChildSpriteToggleUI.h"

namespace meow {

// A button inside a ChildSpriteToggleUI strip that highlights itself when tapped.
class SpriteToggleInButton : public Behaviour {
 public:
  Ref<ChildSpriteToggleUI> spToggleUI;
  bool dontSetImage = false;
  // Layout-only fields.
  std::vector<Ref<Image>> tmpImages;
  Ref<Image> thisImage;
  std::string selString;
  std::string tmpSpriteName;
  std::string lastWord;
  bool startButton = false;
  std::shared_ptr<Sprite> nomalSp;
  std::shared_ptr<Sprite> selectedSp;

  void OnClickThis();
};

}  // namespace meow
