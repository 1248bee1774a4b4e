#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/world/SortingGroup.h"
#include "stage/ToolHandle.h"

namespace meow {

// The bring-to-front handle: the object gets one more than the highest draw
// order handed out; the order is stored on release.
class SortTopUtil : public ToolHandle {
 public:
  Ref<SortingGroup> sorting;

  void SetCharacterSortingOrder(bool charTop, GameObject& obj);
  void OnPointerDown() override;
  void OnPointerUp() override;

 private:
  bool pressActed_ = false;
};

}  // namespace meow
