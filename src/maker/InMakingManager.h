#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/world/Camera.h"
#include "ui/DoubleBackPress.h"
#include "maker/CharPartSetting.h"
#include "maker/MakingCanvas.h"

namespace meow {

// Controller of the making screen: opens it with the making record reset
// (or the character being modified), and handles the back key and pointer.
class InMakingManager : public Behaviour {
 public:
  static constexpr float DISTANCE = 10;

  static InMakingManager* Instance;

  Ref<Camera> mainCamera;
  Ref<MakingCanvas> makingCanvas;
  // The part rules of the character being made (the making Friend's character).
  Ref<CharPartSetting> makingCharacter;
  Ref<GameObject> makingTutorialCanvas;
  Vec3 mousePositionWorld;
  Ref<GameObject> hitObject;
  DoubleBackPress backPress;

  void InitMakingCharacter();
  void MakingSceneRefresh();
  // Closes the first open of: alert, item-get popup, settings, more games.
  bool DisMissAll();
  void QuitAlert();
  void ClickDown();
  void ClickUp() {}

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
};

}  // namespace meow
