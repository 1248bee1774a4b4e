#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

namespace meow {

class MoreGameView;

// One game of the more-games list: its picture; a tap opens its link.
class MoreGameContent : public Behaviour {
 public:
  Ref<GameObject> imagePanel;
  Ref<Image> image;
  std::string link;

  void Set(MoreGameView* view, int index, std::shared_ptr<Sprite> picture, std::string url);
  void OnClick();

 private:
  Ref<MoreGameView> view_;
  int index_ = 0;
};

}  // namespace meow
