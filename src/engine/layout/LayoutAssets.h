#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "engine/core/Sprite.h"

namespace meow {

// Sprites named in layout files. A name is a single sprite's resource path
// ("Sprites/Background/3") or an atlas path and a sprite name
// ("SpriteAtlas/AllUIAtlas0/btn_save_n"; "AllUIAtlas0/btn_save_n" looks in
// SpriteAtlas/ as well).
class LayoutAssets {
 public:
  using SpriteResolver = std::function<std::shared_ptr<Sprite>(std::string_view)>;

  // Replaces the lookup (tests); an empty function restores the resources lookup.
  static void SetSpriteResolver(SpriteResolver resolver);
  // Null when there is no such sprite.
  static std::shared_ptr<Sprite> FindSprite(std::string_view name);
};

}  // namespace meow
