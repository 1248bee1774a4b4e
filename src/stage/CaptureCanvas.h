#pragma once

#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/platform/PixelBuffer.h"
#include "engine/ui/Toggle.h"
#include "engine/world/Camera.h"
#include "stage/StageCapture.h"
#include "ui/AlertView.h"

namespace meow {

class TransSliderUI;

// The capture panel: saves a picture of the stage, with or without its
// background, into the gallery album of the game. The stage camera, the
// panel and the blockers are put back on every way out of a capture.
class CaptureCanvas : public Behaviour {
 public:
  static constexpr int kSavedFontSize = AlertView::SFontSize;

  Ref<GameObject> mainCanvas;
  Ref<AlertView> alertView;
  Ref<Camera> mainCamera;
  Ref<Camera> tranRenderCamera;
  Ref<Camera> fullRenderCamera;
  Ref<Camera> renderCamera;
  Ref<GameObject> goBG;
  Ref<TransSliderUI> transSliderUI;
  Ref<GameObject> dontTouch;
  // While on, pictures are twice the screen's width and height.
  Ref<Toggle> doubleSizeToggle;
  int resWidth = 0;
  int resHeight = 0;
  bool transparency = false;
  // Renders a camera off-screen (tests replace it).
  StageCapture::Renderer renderer = StageCapture::Render;

  void TakeScreenShot();
  void OnMainButtonClick();
  void ChangeCanvasToMain();
  // Stores the picture and tells the player where, or that it failed.
  bool SaveTextureAsPNG(const PixelBuffer& texture, const std::string& path, const std::string& name);
  void OpenAppSetting();
  bool Capturing() const { return busy_; }

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  Routine CoCheckPermission(bool transparent);
  Routine CoTakeScreenShot(bool transparent);
  // Puts back what a capture changed; safe to call when nothing changed.
  void EndCapture();
  void Notice(std::string_view key);
  // The refused-permission question; Yes opens where it is granted.
  void AskPermission();
  static std::string Album();

  bool busy_ = false;  // from the press until the capture ends
  bool capturing_ = false;
  bool cameraChanged_ = false;
  Color mainCameraColor_;
};

}  // namespace meow
