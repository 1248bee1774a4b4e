#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Sprite.h"

namespace meow {

// Sprites cut from one page picture, described by an .atlas.xml file:
//   <SpriteAtlas image="Page.png"><Sprite name="n" x="0" y="0" w="8" h="8"
//     pivotX="0.5" pivotY="0.5" border="0 0 0 0"/></SpriteAtlas>
class SpriteAtlas {
 public:
  SpriteAtlas(std::string name, std::vector<std::shared_ptr<Sprite>> sprites)
      : name_(std::move(name)), sprites_(std::move(sprites)) {}

  // nullptr (with a logged reason) when the file, its page or a sprite entry is bad.
  static std::shared_ptr<SpriteAtlas> Load(const std::filesystem::path& atlasXml, std::string name);

  const std::string& Name() const { return name_; }
  std::shared_ptr<Sprite> GetSprite(std::string_view spriteName) const;
  const std::vector<std::shared_ptr<Sprite>>& Sprites() const { return sprites_; }
  int SpriteCount() const { return static_cast<int>(sprites_.size()); }

 private:
  std::string name_;
  std::vector<std::shared_ptr<Sprite>> sprites_;
};

}  // namespace meow
