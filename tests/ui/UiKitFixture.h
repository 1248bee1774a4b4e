#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/base/Localization.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/layout/EngineSystems.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "ui/TweenUtil.h"

namespace meow::test {

// A fresh engine with a 1080 x 1920 canvas, the alert labels in the text
// table and the input guard down. Time advances in 60 Hz frames.
class UiKitTest : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 60;

  UiKitTest() {
    EngineSystems::Install(engine);
    TweenUtil::isTweening = false;
    Localization::LoadSheet(
        "key,Korean,English,Japanese\n"
        "Texts.YES,예,Yes,はい\n"
        "Texts.NO,아니오,No,いいえ\n"
        "Texts.OK,확인,OK,OK\n");
    Localization::SetLanguage("English");
    canvas = GameObject::Create("Canvas");
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<Canvas>();
  }
  ~UiKitTest() override { TweenUtil::isTweening = false; }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Step(kFrame);
  }
  // Runs frames until `seconds` have passed since the last call to Restart().
  void RunTo(double seconds) {
    while (elapsed + kFrame / 2 < seconds) {
      Frames(1);
      elapsed += kFrame;
    }
  }
  void Restart() { elapsed = 0; }

  GameObject* UiObject(const char* name, GameObject* parent = nullptr) {
    GameObject* o = GameObject::Create(name, (parent ? parent : canvas)->GetTransform());
    o->AddComponent<RectTransform>();
    return o;
  }

  Engine engine;
  GameObject* canvas = nullptr;
  double elapsed = 0;
};

}  // namespace meow::test
