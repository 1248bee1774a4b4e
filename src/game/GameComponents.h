#pragma once

namespace meow {

// Makes the game state, the start-up screens and the advert and cloud
// services known to layout files: "InGameManager", "IntroManager",
// "IntroCanvas", "InLoadingManager", "AdsManager", "CloudManager".
void RegisterGameComponents();

}  // namespace meow
