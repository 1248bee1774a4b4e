/*
 * Keeps a process-wide table of slots in which constructors register objects and destructors free
 * them, so an id resolves to a live object or null.
 */
#include "engine/core/Object.h"

#include <vector>

namespace meow {

namespace {

struct Slot {
  Object* object = nullptr;
  uint32_t generation = 1;
};

struct Registry {
  std::vector<Slot> slots{Slot{}};  // slot 0 is the null id
  std::vector<uint32_t> freeSlots;
};

Registry& TheRegistry() {
  // Built on first use, so objects constructed during static initialization already find it.
  static Registry registry;
  return registry;
}

}  // namespace

Object::Object() {
  Registry& r = TheRegistry();
  uint32_t index;
  if (!r.freeSlots.empty()) {
    index = r.freeSlots.back();
    r.freeSlots.pop_back();
  } else {
    index = static_cast<uint32_t>(r.slots.size());
    r.slots.push_back(Slot{});
  }
  r.slots[index].object = this;
  id_ = {index, r.slots[index].generation};
}

Object::~Object() {
  Registry& r = TheRegistry();
  Slot& slot = r.slots[id_.index];
  slot.object = nullptr;
  // Ids already handed out stop matching before the slot is reused: after {5, 1} dies, slot 5
  // holds generation 2 and Resolve({5, 1}) gives null.
  ++slot.generation;
  r.freeSlots.push_back(id_.index);
}

Object* Object::Resolve(ObjectId id) {
  if (id.IsNull()) return nullptr;
  Registry& r = TheRegistry();
  if (id.index >= r.slots.size()) return nullptr;
  const Slot& slot = r.slots[id.index];
  return slot.generation == id.generation ? slot.object : nullptr;
}

}  // namespace meow
