/*
 * Fits a frame of lines and handles around a placed object. Awake finds the Friend, Allocate
 * passes it to the handles, and Resize lays everything out from the object's render size. Resize
 * can be repeated when that size changes.
 */
#include "stage/Tools.h"

#include "engine/core/GameObject.h"
#include "stage/ClearUtil.h"
#include "stage/Friend.h"
#include "stage/ReverseUtil.h"
#include "stage/ScaleUtil.h"
#include "stage/SortTopUtil.h"

namespace meow {

void Tools::Awake() {
  GameObject* parent = GetGameObject()->Parent();
  if (!parent) return;
  // Stops at the first child of the parent that has a Friend; without one the frame stays unset.
  for (size_t c = 0; c < parent->ChildCount() && !friend_; ++c) {
    if (auto* found = parent->Child(c)->GetComponent<Friend>()) friend_ = found;
  }
  if (!friend_) return;
  friendRoot = friend_->GetGameObject()->Parent()->GetTransform();
  if (Transform* render = friend_->GetTransform()->Find("FriendRender")) CharactorRenObj = render;
  Allocate();
  Resize();
}

void Tools::Allocate() {
  for (ToolHandle* handle : {static_cast<ToolHandle*>(sortingTopButton.Get()), static_cast<ToolHandle*>(scaleButton.Get()),
                             static_cast<ToolHandle*>(reverseButton.Get()), static_cast<ToolHandle*>(clearButton.Get())}) {
    if (!handle) continue;
    handle->friend_ = friend_;
    handle->friendRoot = friendRoot;
  }
  if (reverseButton && CharactorRenObj) reverseButton->friendRenderer = CharactorRenObj->GetGameObject();
}

void Tools::Resize() {
  if (!friend_) return;
  // Half extents: a render size of 400 gives 2, so the corners lie at -2 and 2.
  resizeX = friend_->objectRenderSizeX / 200;
  resizeY = friend_->objectRenderSizeY / 200;
  resizePos = {Vec3{-resizeX, resizeY, 0}, Vec3{resizeX, resizeY, 0}, Vec3{resizeX, -resizeY, 0},
               Vec3{-resizeX, -resizeY, 0}};
  for (size_t i = 0; i < lines.size(); ++i) {
    LineRenderer* line = lines[i].Get();
    if (!line) continue;
    const size_t corner = i % 4;
    line->positions = {resizePos[corner], resizePos[(corner + 1) % 4]};
  }
  ratio = friend_->objectRenderSizeX / Friend::CHAR_REN_SIZE_X;
  // At ratio 1 the scale is CORRECTION itself; at 0.5 it is CORRECTION * (1 - 0.5 * LERF).
  const float s = CORRECTION * (1 - (1 - ratio) * LERF);
  // The order sets the corners, clockwise from top left, and differs from the one in Allocate.
  const std::array<ToolHandle*, 4> handles = {sortingTopButton.Get(), scaleButton.Get(), clearButton.Get(),
                                              reverseButton.Get()};
  for (size_t corner = 0; corner < handles.size(); ++corner) {
    if (!handles[corner]) continue;
    Transform* t = handles[corner]->GetTransform();
    t->SetLocalPosition(resizePos[corner]);
    t->SetLocalScale({s, s, 1});
  }
}

void Tools::SetToolTrTop(Vec3 friendPos) {
  GetTransform()->SetLocalPosition(friendPos + Vec3{0, 0, -5});
  GetTransform()->SetLocalScale({1, 1, 1});
}

}  // namespace meow
