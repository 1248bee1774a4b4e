/*
 * Hands out objects by a running position and creates one from the prefab only where that position
 * has no live object.
 */
#include "maker/SimpleObjectPool.h"

#include "engine/base/Log.h"
#include "engine/layout/Prefab.h"

namespace meow {

GameObject* SimpleObjectPool::nowButton(const std::string& templatePrefab) {
  const int position = idx++;
  auto it = indexObjDic.find(position);
  // An entry whose object has been destroyed tests false and is replaced below.
  if (it != indexObjDic.end() && it->second) return it->second.Get();
  GameObject* created = Prefab::Instantiate(templatePrefab, GetTransform());
  if (!created) {
    Log::Error("SimpleObjectPool: template \"" + templatePrefab + "\" could not be created");
    return nullptr;
  }
  indexObjDic[position] = created;
  return created;
}

}  // namespace meow
