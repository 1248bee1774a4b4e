#pragma once

namespace meow {

// How background music changes from one clip to the next.
enum class MusicTransition {
  Swift = 0,       // switch at once
  LinearFade = 1,  // fade out, then fade in
  CrossFade = 2,   // old and new overlap
};

}  // namespace meow
