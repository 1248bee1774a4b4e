#pragma once

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace meow {

// A transform with a rectangle, placed relative to its parent's rectangle.
// The rectangle's size is the parent's size times (anchorMax - anchorMin)
// plus `sizeDelta`; its pivot sits `anchoredPosition` away from the anchor
// reference point (the anchors' box interpolated at the pivot).
//
// The local position stays the source of truth (tweens and code may move
// it); `anchoredPosition` is the local position relative to the anchor
// reference. When the parent's size or the anchors change, the next layout
// step (or any read of world corners) shifts the local position with the
// reference. A rect transform binds to its parent on first use: its local
// position at that moment reads as its anchored position. After a later
// change of parent the local position is kept.
//
// For screen canvases world space is screen pixels (origin bottom left).
class RectTransform : public Transform {
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 sizeDelta{100, 100};

  Vec2 AnchoredPosition() const;
  void SetAnchoredPosition(Vec2 position);
  void SetAnchors(Vec2 anchor) { anchorMin = anchorMax = anchor; }

  // Size of the rectangle in local units.
  Vec2 Size() const;
  // Sets the size keeping the anchors (changes sizeDelta).
  void SetSize(Vec2 size);
  // The rectangle in local space, relative to the pivot.
  Rect GetRect() const;
  // The parent's rectangle size (zero when the parent has no rectangle).
  Vec2 ParentSize() const;

  // World corners: bottom left, top left, top right, bottom right.
  void GetWorldCorners(Vec3 out[4]);
  // Bounding box of the world corners (screen pixels on a screen canvas).
  Rect WorldRect();
  // Bounding box in the root canvas's units, origin at the canvas's bottom left.
  Rect CanvasRect();
  // Whether a world point (screen pixel) falls inside the rectangle.
  bool ContainsWorldPoint(Vec2 point);

  // Applies pending anchor shifts to this transform.
  void Sync();
  // Syncs this transform and its ancestors, outermost first.
  void SyncChain();

 private:
  Vec2 AnchorReference() const;
  bool BoundTo(ObjectId parent) const { return bound_ && boundParent_ == parent; }
  ObjectId ParentId() const;

  bool bound_ = false;
  ObjectId boundParent_;
  Vec2 anchorRef_;
};

}  // namespace meow
