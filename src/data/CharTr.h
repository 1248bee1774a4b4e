/*
 * Carries an object's transform as plain data, without checking the values.
 */
#pragma once

#include <string>

#include "engine/core/Math.h"

namespace meow {

// The transform record of a placed object.
struct CharTr {
  std::string trSeq;
  std::string usedSeq;
  Vec3 position;
  float scale = 0;
  int order = 0;
  bool isReversed = false;

  // A default record has scale 0, not 1, so a visible size has to be set explicitly.
  CharTr() = default;
  CharTr(std::string trSeq_, std::string usedSeq_, Vec3 position_, float scale_, int order_, bool isReversed_)
      : trSeq(std::move(trSeq_)), usedSeq(std::move(usedSeq_)), position(position_), scale(scale_), order(order_),
        isReversed(isReversed_) {}
};

}  // namespace meow
