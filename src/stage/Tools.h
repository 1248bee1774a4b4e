#pragma once

#include <array>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/world/LineRenderer.h"

namespace meow {

class ClearUtil;
class Friend;
class ReverseUtil;
class ScaleUtil;
class SortTopUtil;

// The tool frame of one placed object: the outline and the four corner
// handles (bring to front, scale, delete, flip). A child of the object root,
// so it moves and scales with the object.
class Tools : public Behaviour {
 public:
  static constexpr float LERF = 0.7f;
  static constexpr float CORRECTION = 0.7f;

  Ref<SortTopUtil> sortingTopButton;
  Ref<ScaleUtil> scaleButton;
  Ref<ReverseUtil> reverseButton;
  Ref<ClearUtil> clearButton;
  Ref<Friend> friend_;
  // The outline: lines i and i + 4 both run along side i.
  std::vector<Ref<LineRenderer>> lines;
  Ref<Transform> CharactorRenObj;
  Ref<Transform> friendRoot;
  float resizeX = 0;
  float resizeY = 0;
  std::array<Vec3, 4> resizePos{};
  float ratio = 1;

  void Allocate();
  void Resize();
  void SetToolTrTop(Vec3 friendPos);

 protected:
  void Awake() override;
};

}  // namespace meow
