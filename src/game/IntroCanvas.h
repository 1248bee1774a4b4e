#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "ui/DoubleBackPress.h"

namespace meow {

class AlertView;
class AtlasLoader;
class Button;
class Image;
class Text;

// The intro screen: picks the language, starts the title music and the
// advert service, and on the start control runs the ordered start-up
// sequence that ends on the making screen.
class IntroCanvas : public Behaviour {
 public:
  static constexpr const char* kTitleMusic = "Dezizodu_Dozi_BGM";
  static constexpr const char* kNextScene = "MakingScene";

  Ref<Button> StartButton;
  Ref<Image> StartButtonBackImg;
  Ref<AlertView> alertView;
  Ref<AtlasLoader> atlasLoader;
  Ref<GameObject> loadingPanel;
  Ref<Text> startText;    // shows the localised "UI.TouchToStart"
  Ref<Text> loadingText;  // the loading panel's line
  DoubleBackPress backPress;
  bool canStart = false;

  void SetStart();
  void OnMoreGamesClick();
  void QuitAlert();

  // The language a start uses: the stored one, else the system's.
  static std::string ChooseLanguage();

 protected:
  void Start() override;
  void Update() override;

 private:
  void OnXmlReady();
  // The data files cannot be loaded: the player is told and the game ends.
  void CannotStart();
  void TakePendingStart();
  void ShowLoading(std::string_view key);
  void OnAtlasReady();
  void OnAdsInitialized();

  bool sequenceStarted_ = false;
  bool startPending_ = false;  // tapped during the sign-in check
};

}  // namespace meow
