#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerPressHandler.h"
#include "engine/ui/Text.h"

namespace meow {

class TutorialView;


// One page of the picture tutorial: its labels, its page-indicator dots and
// the swipe that turns the page (more than `minX_Distance` pixels sideways
// and less than `maxY_Distance` up or down).
class TutorialImgUI : public Behaviour, public PointerPressHandler {
 public:
  static constexpr float minX_Distance = 100;
  static constexpr float maxY_Distance = 500;

  Ref<TutorialView> tutorialView;
  Ref<GameObject> tutorialObj;
  Ref<Text> thisTitle;
  std::vector<Ref<Text>> thisText;
  std::vector<Ref<Text>> thisAddText;
  std::vector<Ref<Image>> indexImg;
  Vec2 startPos;
  Vec2 endPos;
  float distX = 0;
  float distY = 0;

  void OnPress(PointerEvent& e) override;
  void OnRelease(PointerEvent& e) override;
};

}  // namespace meow
