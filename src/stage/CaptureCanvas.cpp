/*
 * Runs a capture as a chain: TakeScreenShot sets the busy flag, CoCheckPermission asks for the
 * album permission at the end of the frame, and CoTakeScreenShot changes the scene, renders,
 * restores and stores the picture. The busy flag turns away further presses until the permission
 * is refused or EndCapture runs. EndCapture holds the whole undo, and OnDisable calls it too, so
 * closing the panel during a capture also restores the scene.
 */
#include "stage/CaptureCanvas.h"

#include "data/StageFragment.h"
#include "data/StringInfo.h"
#include "data/XMLManager.h"
#include "engine/base/CompositeFormat.h"
#include "engine/base/Localization.h"
#include "engine/base/Log.h"
#include "engine/core/Input.h"
#include "game/InGameManager.h"
#include "services/Clock.h"
#include "services/Gallery.h"
#include "stage/InMainManager.h"
#include "stage/TransSliderUI.h"

namespace meow {
namespace {

void Show(const Ref<GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

}  // namespace

void CaptureCanvas::Start() {
  const Vec2 screen = Input::ScreenSize();
  resWidth = static_cast<int>(screen.x);
  resHeight = static_cast<int>(screen.y);
}

void CaptureCanvas::OnEnable() {
  if (InMainManager* manager = InMainManager::Instance) {
    manager->canvasState = CanvasState::captureCanvas;
    manager->Deselect();
  }
}

void CaptureCanvas::OnDisable() {
  EndCapture();
  if (transSliderUI) transSliderUI->RestoreBG();
}

std::string CaptureCanvas::Album() {
  return InGameManager::Instance ? InGameManager::Instance->folderName : std::string();
}

void CaptureCanvas::TakeScreenShot() {
  if (busy_) return;
  busy_ = true;
  StartRoutine(CoCheckPermission(transparency));
}

Routine CaptureCanvas::CoCheckPermission(bool transparent) {
  co_await WaitEndOfFrame{};
  if (Gallery::Current()->HasPermission(Album())) {
    StartRoutine(CoTakeScreenShot(transparent));
    co_return;
  }
  // No capture has begun on this path, so EndCapture will not clear the flag; left set, it would
  // block the next press.
  busy_ = false;
  AskPermission();
}

void CaptureCanvas::AskPermission() {
  if (!alertView) return;
  AlertViewOptions options;
  // The answer comes later, when the panel may be gone, so the delegate holds a Ref and tests it.
  Ref<CaptureCanvas> self(this);
  options.okButtonDelegate = [self] {
    if (self) self->OpenAppSetting();
  };
  options.cancelButtonDelegate = [] {};
  alertView->Alert(Localization::Get(StringInfo::CapPermissionInfo), options);
}

Routine CaptureCanvas::CoTakeScreenShot(bool transparent) {
  // The picture and the stage it carries are what the file holds: queued
  // saves land first, and a failed one redraws the stage in the next frame,
  // before the picture is taken.
  if (XMLManager* store = XMLManager::Instance()) store->FlushSaves();
  capturing_ = true;
  Show(dontTouch, true);
  // The colour is saved before the transparent branch overwrites it, and cameraChanged_ tells
  // EndCapture that there is a saved value to put back.
  if (mainCamera) {
    mainCameraColor_ = mainCamera->clearColor;
    cameraChanged_ = true;
  }
  if (transparent) {
    Show(goBG, false);
    if (mainCamera) mainCamera->clearColor = Color(1, 1, 1, 1);
    renderCamera = tranRenderCamera;
  } else {
    renderCamera = fullRenderCamera;
  }
  if (renderCamera) renderCamera->GetGameObject()->SetActive(true);
  co_await NextFrame{};

  std::optional<PixelBuffer> picture;
  // With the toggle on, a 1080 by 1920 screen gives a 2160 by 3840 picture.
  const int scale = doubleSizeToggle && doubleSizeToggle->IsOn() ? 2 : 1;
  if (renderCamera && renderer) {
    picture = renderer(*renderCamera, resWidth * scale, resHeight * scale, transparent ? 4 : 3);
  }
  const std::string name = StageCapture::FileName(Clock::Now());
  co_await NextFrame{};
  co_await NextFrame{};

  // The scene is restored before the result is examined, so a failed render leaves it in the same
  // state as a successful one.
  EndCapture();
  if (!picture) {
    Log::Error("Capture: the stage could not be rendered");
    Notice(StringInfo::CapFailed);
    co_return;
  }
  SaveTextureAsPNG(*picture, Album(), name);
}

void CaptureCanvas::EndCapture() {
  busy_ = false;
  // Without this test, merely closing the panel would switch the background on, even though no
  // capture had hidden it.
  if (!capturing_) return;
  capturing_ = false;
  Show(goBG, true);
  if (mainCamera && cameraChanged_) mainCamera->clearColor = mainCameraColor_;
  cameraChanged_ = false;
  if (renderCamera) renderCamera->GetGameObject()->SetActive(false);
  // Dropped so that the next capture starts without a camera from this one.
  renderCamera = Ref<Camera>();
  Show(dontTouch, false);
}

bool CaptureCanvas::SaveTextureAsPNG(const PixelBuffer& texture, const std::string& path, const std::string& name) {
  XMLManager* store = XMLManager::Instance();
  // The stage description goes to the gallery together with the picture; without a store it is
  // empty.
  const std::string stage = store ? StageFragment::Write(*store) : std::string();
  const Gallery::SaveResult saved = StageCapture::Store(*Gallery::Current(), path, name, texture, stage);
  Show(goBG, true);
  switch (saved.outcome) {
    case Gallery::Outcome::Saved:
      if (alertView) {
        alertView->Alert(CompositeFormat(Localization::Get(StringInfo::CapPath), {path, saved.name}), kSavedFontSize);
      }
      return true;
    case Gallery::Outcome::NoPermission:
      AskPermission();
      return false;
    case Gallery::Outcome::Failed:
      Notice(StringInfo::CapFailed);
      return false;
  }
  return false;
}

void CaptureCanvas::Notice(std::string_view key) {
  if (alertView) alertView->Alert(Localization::Get(key), kSavedFontSize);
}

void CaptureCanvas::OpenAppSetting() { Gallery::Current()->OpenPermissionSettings(Album()); }

void CaptureCanvas::OnMainButtonClick() { ChangeCanvasToMain(); }

void CaptureCanvas::ChangeCanvasToMain() {
  if (transSliderUI) transSliderUI->RestoreBG();
  GetGameObject()->SetActive(false);
  Show(mainCanvas, true);
}

}  // namespace meow
