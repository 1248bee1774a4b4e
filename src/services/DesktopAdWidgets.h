#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace meow {

// Small builders for the desktop advert card and banner.
class DesktopAdWidgets {
 public:
  DesktopAdWidgets() = delete;
  // A child with a rect transform spanning the anchor box.
  static GameObject* Stretched(const char* name, GameObject* parent, Vec2 anchorMin, Vec2 anchorMax);
  static void AddLabel(GameObject& object, const std::string& text, float size, Color color = Color(1, 1, 1, 1));
  static void SetLabel(GameObject& object, const std::string& text);
};

}  // namespace meow
