#pragma once

#include "engine/core/Behaviour.h"

namespace meow {

// Marks the coin icon of the screen now shown: coin flights fly to it.
class CoinImgUI : public Behaviour {
 protected:
  void OnEnable() override;
};

}  // namespace meow
