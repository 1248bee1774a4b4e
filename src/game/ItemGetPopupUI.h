#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Sprite.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace meow {

// The popup that announces a reward: a message, a big picture and a confirm
// button. The start action runs each time it is shown, the click action when
// the player confirms; the back key only hides it.
class ItemGetPopupUI : public Behaviour {
 public:
  using Action = std::function<void()>;

  static constexpr float kOpenFrom = 0.2f;
  static constexpr float kOpenTo = 2.0f;
  static constexpr float kOpenTime = 0.4f;

  Ref<GameObject> textObj;
  Ref<Text> text;
  Ref<GameObject> mainImageObj;
  Ref<Image> mainImage;
  Ref<Text> buttonText;
  Ref<GameObject> CharRootObj;
  Ref<Transform> coinStartPos;  // where coin effects start
  Action startAction;
  Action onClickAction;

  void SetStartAction(Action action) { startAction = std::move(action); }
  // At each showing: `message`, the UI picture `spriteName`, and effect `effect` from the coin start point.
  void SetStartReward(const std::string& message, const std::string& spriteName, int effect);
  // With `effect` the sound effects stop, "Item_get" plays and the item-get burst starts.
  void SetOnClickAction(Action action, bool effect);
  void SetText(const std::string& message);
  void SetText(const std::string& message, int fontSize);
  void SetButtonText(const std::string& label);
  void SetImage(std::shared_ptr<Sprite> sprite);
  // The world point coin effects start from.
  Vec3 CoinStartWorld() const;

  void OnClickAny();
  void DismissItemGetPopup();

 protected:
  void Awake() override;
  void OnEnable() override;
};

}  // namespace meow
