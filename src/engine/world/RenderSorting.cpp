#include "engine/world/RenderSorting.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <unordered_map>

#include "engine/core/GameObject.h"
#include "engine/core/KeptObjects.h"
#include "engine/world/BoxCollider2D.h"
#include "engine/world/Camera.h"
#include "engine/world/SortingGroup.h"
#include "engine/world/WorldDrawable.h"

namespace meow {

namespace {

struct Level {
  const void* id;
  int layer;
  int order;
  float z;
  const GameObject* object;  // for the hierarchy order, the last tie-break
};

struct Keyed {
  Component* item;
  std::vector<Level> path;  // outermost group first, the item itself last
};

// Pre-order index of every object of the loaded scenes.
std::unordered_map<const GameObject*, size_t> BuildHierarchyIndex() {
  std::unordered_map<const GameObject*, size_t> index;
  std::vector<GameObject*> stack;
  for (Scene* scene : Scene::Loaded()) {
    auto roots = scene->RootObjects();
    for (size_t r = roots.size(); r-- > 0;) stack.push_back(roots[r]);
    while (!stack.empty()) {
      GameObject* o = stack.back();
      stack.pop_back();
      index.emplace(o, index.size());
      for (size_t i = o->ChildCount(); i-- > 0;) stack.push_back(o->Child(i));
    }
  }
  return index;
}

struct Place {
  int layer = 0;
  int order = 0;
};

Keyed KeyFor(Component& item, Place place) {
  Keyed k{&item, {}};
  GameObject* owner = item.GetGameObject();
  k.path.push_back({&item, place.layer, place.order, owner->GetTransform()->Position().z, owner});
  for (GameObject* o = owner; o; o = o->Parent()) {
    for (SortingGroup* g : o->GetComponents<SortingGroup>()) {
      if (!g->Enabled()) continue;
      k.path.push_back({g, g->sortingLayer, g->sortingOrder, o->GetTransform()->Position().z, o});
      break;
    }
  }
  std::reverse(k.path.begin(), k.path.end());
  return k;
}

// Compares keys; the hierarchy order, needed only for full ties, is worked
// out once per sort on the first tie.
class DrawnBefore {
 public:
  bool operator()(const Keyed& a, const Keyed& b) {
    const size_t n = std::min(a.path.size(), b.path.size());
    for (size_t i = 0; i < n; ++i) {
      if (a.path[i].id == b.path[i].id) continue;
      return LevelBefore(a.path[i], b.path[i]);
    }
    return a.path.size() < b.path.size();
  }

 private:
  bool LevelBefore(const Level& a, const Level& b) {
    if (a.layer != b.layer) return a.layer < b.layer;
    if (a.order != b.order) return a.order < b.order;
    if (a.z != b.z) return a.z > b.z;
    if (!*index_) *index_ = BuildHierarchyIndex();
    return IndexOf(a.object) < IndexOf(b.object);
  }
  size_t IndexOf(const GameObject* o) const {
    auto it = (*index_)->find(o);
    return it == (*index_)->end() ? size_t{0} : it->second;
  }

  // Shared by the copies std::stable_sort makes of the comparator.
  std::shared_ptr<std::optional<std::unordered_map<const GameObject*, size_t>>> index_ =
      std::make_shared<std::optional<std::unordered_map<const GameObject*, size_t>>>();
};

template <class T>
void SortKeyed(std::vector<T*>& items, Place (*placeOf)(const T&)) {
  std::vector<Keyed> keyed;
  keyed.reserve(items.size());
  for (T* item : items) keyed.push_back(KeyFor(*item, placeOf(*item)));
  std::stable_sort(keyed.begin(), keyed.end(), DrawnBefore());
  for (size_t i = 0; i < items.size(); ++i) items[i] = static_cast<T*>(keyed[i].item);
}

Place DrawablePlace(const Behaviour& b) {
  const auto* d = dynamic_cast<const WorldDrawable*>(&b);
  return d ? Place{d->sortingLayer, d->sortingOrder} : Place{};
}

Place ColliderPlace(const BoxCollider2D& c) {
  const WorldDrawable* d = c.GetGameObject()->GetComponent<WorldDrawable>();
  return d ? Place{d->sortingLayer, d->sortingOrder} : Place{};
}

// The draw list of one layer mask, kept between frames: the drawables are
// walked from the hierarchy only when it changed, and sorted again only when
// the hierarchy, the drawn set or a sorting key (layer, order, depth, group)
// changed. A steady frame allocates nothing.
struct KeptList {
  explicit KeptList(int mask) : layerMask(mask) {}

  int layerMask;
  uint64_t version = 0;
  KeptObjects<WorldDrawable> drawables;
  std::vector<Behaviour*> drawn;       // this frame's drawn set, in walk order
  std::vector<Behaviour*> lastDrawn;
  std::vector<Level> keys;             // sorting keys of `drawn`, flattened
  std::vector<Level> lastKeys;
  std::vector<Behaviour*> sorted;

  const std::vector<Behaviour*>& Update() {
    const uint64_t now = GameObject::HierarchyVersion();
    const bool walked = now != version;
    version = now;
    drawn.clear();
    keys.clear();
    for (WorldDrawable* d : drawables.Get()) {
      auto* b = dynamic_cast<Behaviour*>(d);
      if (!b || !b->Enabled() || b->IsDestroying() || !d->DrawsInWorld()) continue;
      if ((layerMask & (1 << b->GetGameObject()->Layer())) == 0) continue;
      drawn.push_back(b);
      AppendKey(*b, Place{d->sortingLayer, d->sortingOrder});
    }
    if (walked || drawn != lastDrawn || !SameKeys()) {
      sorted = drawn;
      SortKeyed<Behaviour>(sorted, &DrawablePlace);
      std::swap(lastDrawn, drawn);
      std::swap(lastKeys, keys);
    }
    return sorted;
  }

  // The levels KeyFor would build, without its vectors.
  void AppendKey(Behaviour& item, Place place) {
    GameObject* owner = item.GetGameObject();
    keys.push_back({&item, place.layer, place.order, owner->GetTransform()->Position().z, owner});
    for (GameObject* o = owner; o; o = o->Parent()) {
      for (const auto& c : o->Components()) {
        auto* g = dynamic_cast<SortingGroup*>(c.get());
        if (!g || g->IsDestroying() || !g->Enabled()) continue;
        keys.push_back({g, g->sortingLayer, g->sortingOrder, o->GetTransform()->Position().z, o});
        break;
      }
    }
    keys.push_back({nullptr, 0, 0, 0, nullptr});  // end of this item's key
  }

  bool SameKeys() const {
    if (keys.size() != lastKeys.size()) return false;
    for (size_t i = 0; i < keys.size(); ++i) {
      const Level& a = keys[i];
      const Level& b = lastKeys[i];
      if (a.id != b.id || a.layer != b.layer || a.order != b.order || a.z != b.z || a.object != b.object) return false;
    }
    return true;
  }
};

}  // namespace

const std::vector<Behaviour*>& RenderSorting::DrawList(const Camera& camera) { return DrawList(camera.cullingMask); }

const std::vector<Behaviour*>& RenderSorting::DrawList(int layerMask) {
  static std::vector<KeptList> kept;
  auto it = std::find_if(kept.begin(), kept.end(), [layerMask](const KeptList& k) { return k.layerMask == layerMask; });
  if (it == kept.end()) {
    kept.emplace_back(layerMask);
    it = kept.end() - 1;
  }
  return it->Update();
}

void RenderSorting::SortColliders(std::vector<BoxCollider2D*>& colliders) {
  SortKeyed<BoxCollider2D>(colliders, &ColliderPlace);
}

}  // namespace meow
