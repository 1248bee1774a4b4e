/*
 * Finds the colliders under a world point. The single-point and ray queries both build on
 * OverlapPointAll, so they share its filters and ordering, and each query walks the global
 * collider list.
 */
#include "engine/world/Physics2D.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/world/BoxCollider2D.h"
#include "engine/world/RenderSorting.h"

namespace meow {

std::vector<BoxCollider2D*> Physics2D::OverlapPointAll(Vec2 point, int layerMask) {
  std::vector<BoxCollider2D*> hits;
  // Fetched once per query; colliders of objects outside the loaded scenes are passed over.
  const auto loaded = Scene::Loaded();
  for (BoxCollider2D* c : BoxCollider2D::All()) {
    GameObject* object = c->GetGameObject();
    if (!object || !c->Enabled() || c->IsDestroying() || object->IsDestroying()) continue;
    if ((layerMask & (1 << object->Layer())) == 0) continue;
    if (!object->ActiveInHierarchy() || std::find(loaded.begin(), loaded.end(), object->GetScene()) == loaded.end()) {
      continue;
    }
    if (c->OverlapPoint(point)) hits.push_back(c);
  }
  RenderSorting::SortColliders(hits);
  // The sort gives drawing order, back to front, so reversing puts the front-most collider first,
  // where OverlapPoint takes it.
  std::reverse(hits.begin(), hits.end());
  return hits;
}

BoxCollider2D* Physics2D::OverlapPoint(Vec2 point, int layerMask) {
  auto hits = OverlapPointAll(point, layerMask);
  return hits.empty() ? nullptr : hits.front();
}

// `point` is filled in on a miss too; only `collider` tells whether something was hit.
RaycastHit2D Physics2D::RaycastPoint(Vec2 point, int layerMask) { return {OverlapPoint(point, layerMask), point}; }

}  // namespace meow
