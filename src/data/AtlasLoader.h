#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/platform/SpriteAtlas.h"

namespace meow {

// Loads the two UI sprite atlases one frame at a time, publishes them as
// AtlasInfo::atlases and calls back.
class AtlasLoader : public Behaviour {
 public:
  std::array<std::string, 2> atlasesPath = {"SpriteAtlas/AllUIAtlas0", "SpriteAtlas/AllUIAtlas1"};
  std::array<std::shared_ptr<SpriteAtlas>, 2> atlases;

  void LoadAtlas(std::function<void()> callback);

 protected:
  void OnDestroy() override;

 private:
  Routine CoLoadAtlas(std::function<void()> callback);
};

}  // namespace meow
