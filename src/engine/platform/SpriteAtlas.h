#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Sprite.h"
#include "engine/platform/RuntimePages.h"

namespace meow {

// Named sprites, each its own picture in one folder, described by an
// .atlas.xml file beside that folder:
//   <SpriteAtlas folder="Pictures"><Sprite name="n" file="n.png" w="8" h="8"
//     pivotX="0.5" pivotY="0.5" border="0 0 0 0"/></SpriteAtlas>
// A sprite asked for is kept from then on; it is put on the atlas's run-time
// pages the first time it is drawn.
class SpriteAtlas {
 public:
  struct Entry {
    std::string file;
    int width = 0, height = 0;
    Vec2 pivot{0.5f, 0.5f};
    SpriteBorder border;
  };

  SpriteAtlas(std::string name, std::filesystem::path folder, std::map<std::string, Entry, std::less<>> entries,
              std::shared_ptr<RuntimePages> pages)
      : name_(std::move(name)), folder_(std::move(folder)), entries_(std::move(entries)), pages_(std::move(pages)) {}

  // nullptr (with a logged reason) when the file or a sprite entry is bad.
  // The sprites go on `pages`, which other atlases may share.
  static std::shared_ptr<SpriteAtlas> Load(const std::filesystem::path& atlasXml, std::string name,
                                           std::shared_ptr<RuntimePages> pages);

  const std::string& Name() const { return name_; }
  // nullptr when the atlas has no such sprite or its picture cannot be found.
  std::shared_ptr<Sprite> GetSprite(std::string_view spriteName) const;
  int SpriteCount() const { return static_cast<int>(entries_.size()); }

 private:
  std::string name_;
  std::filesystem::path folder_;
  std::map<std::string, Entry, std::less<>> entries_;
  std::shared_ptr<RuntimePages> pages_;
  mutable std::map<std::string, std::shared_ptr<Sprite>, std::less<>> made_;
};

}  // namespace meow
