#pragma once

namespace meow {

// Makes the game state, the start-up screens and the advert and cloud
// services known to layout files: "InGameManager", "IntroManager",
// "IntroCanvas", "InLoadingManager", "AdsManager", "CloudManager", and the
// data services when their library has not registered them.
void RegisterGameComponents();

}  // namespace meow
