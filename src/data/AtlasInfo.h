#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Sprite.h"
#include "engine/platform/SpriteAtlas.h"

namespace meow {

// Atlas names and the lookup through which every sprite of the game is found.
class AtlasInfo {
 public:
  AtlasInfo() = delete;

  static constexpr std::string_view AllPartsAtlas = "Parts1920";
  static constexpr std::string_view AllObject1Atlas = "Object1";
  static constexpr std::string_view AllObject2Atlas = "Object2";
  static constexpr std::string_view AllAnimalAtlas = "Animal";
  static constexpr std::string_view AllTextAtlas = "Text";
  static constexpr std::string_view AllBubbleAtlas = "TextBox";
  static constexpr std::string_view AllBGAtlas = "Background";
  static constexpr std::string_view AllUIAtlas = "AllUIAtlas";

  // The two UI atlases, published by AtlasLoader.
  static std::array<std::shared_ptr<SpriteAtlas>, 2> atlases;
  // The last sprite found.
  static std::shared_ptr<Sprite> tmpSprite;

  // The sprite, or null when it does not exist (or the atlas name is unknown).
  static std::shared_ptr<Sprite> GetAtlasNotNumbering(std::string_view atlasName, std::string_view spriteName);
  // Resource path of a sprite loaded by path (every atlas but the UI one).
  static std::optional<std::string> SpritePath(std::string_view atlasName, std::string_view spriteName);
};

}  // namespace meow
