#pragma once

namespace meow {

// Makes the audio components known to layout files ("AudioManager").
void RegisterAudioComponents();

}  // namespace meow
