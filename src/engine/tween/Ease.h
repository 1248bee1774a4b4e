#pragma once

namespace meow {

// Easing curves over t in [0, 1]; every curve maps 0 to 0 and 1 to 1.
enum class Ease {
  Linear,
  InQuad,
  OutQuad,
  InOutQuad,
  OutQuart,
  OutBack,  // overshoots by about 10% before settling
  Default = OutQuad,
};

class Easing {
 public:
  static float Evaluate(Ease ease, float t);
};

}  // namespace meow
