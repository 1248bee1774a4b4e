/*
 * Loads the atlases one after another in a coroutine that checks each request once per frame.
 */
#include "data/AtlasLoader.h"

#include "data/AtlasInfo.h"
#include "engine/platform/Resources.h"

namespace meow {

void AtlasLoader::LoadAtlas(std::function<void()> callback) { StartRoutine(CoLoadAtlas(std::move(callback))); }

Routine AtlasLoader::CoLoadAtlas(std::function<void()> callback) {
  for (size_t i = 0; i < atlases.size(); ++i) {
    auto request = Resources::LoadAtlasAsync(atlasesPath[i]);
    while (!request->isDone) co_await NextFrame{};
    atlases[i] = request->asset;
  }
  // Published before the callback runs, so the callback can already look up UI sprites.
  AtlasInfo::atlases = atlases;
  if (callback) callback();
}

void AtlasLoader::OnDestroy() {
  atlases = {};
  atlasesPath = {};
}

}  // namespace meow
