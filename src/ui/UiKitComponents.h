#pragma once

namespace meow {

// Makes the UI kit known to layout files: "AlertView", "SAlertViewUI",
// "SetUIAnimator" and "UIAnimator".
void RegisterUiKitComponents();

}  // namespace meow
