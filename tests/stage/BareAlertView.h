#pragma once

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "ui/AlertView.h"

namespace meow::test {

// An alert with only its panel and message label: enough to read what a
// screen says and to answer it.
inline AlertView* BareAlertView() {
  GameObject* object = GameObject::Create("AlertView");
  AlertView* alert = object->AddComponent<AlertView>();
  alert->goPanel = GameObject::Create("Panel", object->GetTransform());
  alert->goPanel->SetActive(false);
  alert->thisText = GameObject::Create("Text", alert->goPanel->GetTransform())->AddComponent<Text>();
  return alert;
}

}  // namespace meow::test
