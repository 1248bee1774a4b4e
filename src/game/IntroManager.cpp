/*
 * Shows sign-in messages on the intro screen: Start gives CloudManager a callback into WaitAlert,
 * which opens the alert after a short delay, and OnDestroy takes the callback back. A duplicate
 * instance does neither.
 */
#include "game/IntroManager.h"

#include "cloud/CloudManager.h"
#include "engine/core/GameObject.h"
#include "ui/AlertView.h"

namespace meow {

IntroManager* IntroManager::Instance = nullptr;

void IntroManager::Awake() {
  if (Instance && Instance != this) {
    GameObject::Destroy(GetGameObject());
    return;
  }
  Instance = this;
  owner_ = true;
}

void IntroManager::Start() {
  if (!owner_ || !CloudManager::Instance) return;
  Ref<IntroManager> self(this);
  CloudManager::Instance->SetIntroAlert([self](const std::string& text) {
    if (self) self->WaitAlert(text);
  });
}

void IntroManager::OnDestroy() {
  if (!owner_) return;
  if (CloudManager::Instance) CloudManager::Instance->SetIntroAlert(nullptr);
  if (Instance == this) Instance = nullptr;
}

void IntroManager::WaitAlert(std::string text) {
  // Raised before the delay, so MessageShowing is already true while the alert is not yet open,
  // and IntroCanvas holds back a pending start.
  alertWaiting_ = true;
  StartRoutine(CoWaitAlert(std::move(text)));
}

bool IntroManager::MessageShowing() const {
  const AlertView* alert = alertView.Get();
  return alertWaiting_ || (alert && alert->IsOpen());
}

Routine IntroManager::CoWaitAlert(std::string text) {
  co_await WaitSeconds{0.1f};
  alertWaiting_ = false;
  if (AlertView* alert = alertView.Get()) alert->Alert(text);
}

}  // namespace meow
