#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/RectTransform.h"

namespace meow {

class MainCanvas;

// The guided tutorial over the main screen, shown on the first visit until
// its last step: each tap on the overlay demonstrates one step on the real
// screen and shows the next step's panel. Finishing it is stored, so it
// never comes again; hiding the overlay destroys it.
class MainTutorialCanvas : public Behaviour {
 public:
  static constexpr const char* kFinishedKey = "MainTutorialDone";
  static constexpr float kPopupFrom = 0.2f;
  static constexpr float kPopupTime = 0.4f;
  static constexpr float kFirstStepDelay = 0.01f;
  static constexpr float kDestroyDelay = 5;

  // The player went through every step once.
  static bool Finished();

  Ref<MainCanvas> mainCanvas;
  std::vector<Ref<GameObject>> popUps;
  int popUpIndex = 0;
  std::vector<Ref<GameObject>> buttons;
  Ref<Transform> bottomContents;
  Ref<Transform> slContents;
  Ref<Transform> charContents1;
  Ref<Transform> slContents4;
  Ref<GameObject> AlertView7;
  Ref<GameObject> toggleObj;
  std::vector<Ref<RectTransform>> bannerChangeTransforms;

  void StartPopup();
  void PopupWithFunc();
  void Popup();
  void PopupBack();
  void EndPopup();
  // Closes the overlay at once (it is destroyed).
  void Hide();

 protected:
  void Awake() override;
  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  Routine CoStart();
  Routine CoDestroyLater();
  void Demonstrate(int step);
  void ShowOnly(int index);
  void OnLoadedBanner(float bannerHeight);
  int bannerListener_ = -1;
  bool ended_ = false;
};

}  // namespace meow
