#pragma once

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Sprite.h"
#include "engine/core/Transform.h"

namespace meow {

class Friend;
class SpriteRenderer;

// What the four handles of a tool frame share: the object they act on, their
// picture with its normal and pressed sprites, and the guard that an
// interface element under the pointer makes them ignore a touch.
class ToolHandle : public Behaviour {
 public:
  Ref<Friend> friend_;
  Ref<Transform> friendRoot;
  std::shared_ptr<Sprite> sp_n;
  std::shared_ptr<Sprite> sp_p;

  SpriteRenderer* Renderer() const;
  void ShowNormal();
  void ShowPressed();

 protected:
  // A screen widget is under the pointer.
  static bool IsPointerOverUI();
  // The pointer as a world point through the stage camera.
  static Vec3 PointerWorld();
};

}  // namespace meow
