#pragma once

#include <array>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/world/WorldDrawable.h"

namespace meow {

// A flat-coloured line through `positions` (the object's local space, or the
// world with `useWorldSpace`), `width` world units wide whatever the
// object's scale, with square ends so that lines meeting at a corner close
// it. With `loop` the last point joins the first.
class LineRenderer : public Behaviour, public WorldDrawable {
 public:
  std::vector<Vec3> positions;
  float width = 0.05f;
  Color color;
  bool loop = false;
  bool useWorldSpace = false;

  // Sets point `index`, growing the line when it is past the end.
  void SetPosition(size_t index, Vec3 position);
  bool DrawsInWorld() const override { return positions.size() >= 2 && width > 0; }

  // One quad per segment in world space: corners around the segment, in the
  // order start-left, end-left, end-right, start-right. Replaces `out`.
  void WorldQuads(std::vector<std::array<Vec3, 4>>& out) const;
};

}  // namespace meow
