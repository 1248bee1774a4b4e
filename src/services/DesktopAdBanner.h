#pragma once

#include "engine/core/GameObject.h"
#include "services/DesktopAdSettings.h"

namespace meow {

struct DesktopAdCore;

// The strip a loaded desktop banner shows across the top of the screen.
class DesktopAdBanner {
 public:
  DesktopAdBanner() = delete;
  static constexpr const char* kObjectName = "DesktopAdBanner";
  static GameObject* Create(const DesktopAdCore& core);
  // Adaptive height in pixels for a full-width banner.
  static float Height(const DesktopAdSettings& settings, float screenWidth);
};

}  // namespace meow
