#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Sprite.h"
#include "engine/core/Transform.h"

namespace meow {

class AlertView;

// The more-games panel: one entry per listed game, each opening its store link.
class MoreGameView : public Behaviour {
 public:
  static constexpr float kPopupFrom = 0.2f;
  static constexpr float kPopupTime = 0.4f;

  Ref<GameObject> goMoreGamePanel;
  Ref<Transform> popupWindow;
  Ref<Transform> content;
  std::string entryTemplate;
  std::vector<std::shared_ptr<Sprite>> androidImages;
  std::vector<std::string> androidLinks;
  Ref<AlertView> alertView;

  void OnMoreGameButtonClick(int index);
  void DisMiss();
  // For the back key: closes the alert if open, else the panel; false when not open.
  bool DismissTop();

 protected:
  void OnEnable() override;

 private:
  bool listMade_ = false;
};

}  // namespace meow
