#pragma once

#include <map>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace meow {

// Reusable buttons of one grid, handed out by position: after SetIdx the
// next list gets the same objects in the same order. The pool does not show
// what it hands out; the builder does.
class SimpleObjectPool : public Behaviour {
 public:
  std::map<int, Ref<GameObject>> indexObjDic;
  int idx = 0;

  // The object at position `idx` (created from the prefab under the pool
  // when missing); advances `idx`.
  GameObject* nowButton(const std::string& templatePrefab);
  void SetIdx() { idx = 0; }

 protected:
  void OnDisable() override { indexObjDic.clear(); }
};

}  // namespace meow
