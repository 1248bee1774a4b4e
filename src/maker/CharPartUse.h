#pragma once

#include <memory>

#include "data/CharPart.h"
#include "data/KindType.h"
#include "data/OrderType.h"
#include "engine/core/Behaviour.h"

namespace meow {

// Sits on one rendered part and places it from the part's catalog record:
// sprite, position and draw order in the world, or sprite and position of an
// image in a screen-space thumbnail.
class CharPartUse : public Behaviour {
 public:
  std::shared_ptr<CharPart> charPart;
  float initPositionX = 0;
  float initPositionY = 0;
  OrderType order = OrderType::TailAcRear;
  KindType kind = KindType::TailAcRear;

  // World space: 100 pixels of the 1080 x 1920 part frame per unit, frame centre at the root.
  void SetSprite();
  void SetPosition();
  // The draw-order value set on this object's sorting group.
  int SetSortingOrder();

  // Screen space (canvas units).
  void SetImageSprite();
  void SetImagePosition();

  void SetPantType(int pantType);
};

}  // namespace meow
