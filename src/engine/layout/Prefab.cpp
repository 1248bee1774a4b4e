/*
 * Builds a named template inside a LifecycleBatch and logs a failed build.
 */
#include "engine/layout/Prefab.h"

#include <string>

#include "engine/base/Log.h"
#include "engine/core/LifecycleBatch.h"
#include "engine/layout/LayoutBuilder.h"
#include "engine/layout/LayoutDocument.h"
#include "engine/layout/LayoutLoader.h"

namespace meow {

GameObject* Prefab::Instantiate(std::string_view name, Transform* parent) {
  auto doc = LayoutLoader::PrefabDocument(name);
  if (!doc) return nullptr;
  std::string error;
  GameObject* built = nullptr;
  {
    // The inner block ends the batch once fields are set and deferred references resolved, but
    // before the object is returned to the caller.
    LifecycleBatch batch;
    built = LayoutBuilder::BuildPrefab(*doc, parent, &error);
  }
  if (!built) Log::Error("Template layout error: " + error);
  return built;
}

}  // namespace meow
