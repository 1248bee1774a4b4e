#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/ScrollRect.h"
#include "ui/AlertView.h"

namespace meow {

// The scrolling shelf of made characters: a new-character button, then one
// button per made character that places a copy of it on the stage.
class CharButtonViewUI : public Behaviour {
 public:
  std::string charButtonTemplate = "CharButton";
  std::string newCharButtonTemplate = "NewCharButton";
  Ref<GameObject> charContents;
  Ref<ScrollRect> scrollRect;
  Ref<AlertView> alertView;
  int groupSeq = 0;

  void CreateCharButton();
  void ClearViewContents();
  void OnMakingSceneClick();

 protected:
  void Start() override;
};

}  // namespace meow
