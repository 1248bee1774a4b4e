#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "data/EditHistory.h"
#include "engine/ui/Button.h"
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
  // Shown dimmed while there is nothing to undo (redo).
  Ref<Button> undoButton;
  Ref<Button> redoButton;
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
  // Each pick, clear and reset of this visit is a step: undo and redo put
  // the making record it changed back into the file and dress the cat anew.
  void Undo();
  void Redo();

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  // Takes what the making record holds now as a step when the scene data
  // was saved since the last look.
  void NoteEdits();
  void PutMaking(const std::string& snapshot, bool undo);
  void ShowHistoryButtons();

  EditHistory history;
  uint64_t seenWrites = 0;
};

}  // namespace meow
