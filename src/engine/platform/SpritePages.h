#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Sprite.h"
#include "engine/platform/RuntimePages.h"

namespace meow {

// Pictures that go onto run-time pages of their own (RuntimePages), found by
// the resource path of their own picture ("Sprites/Parts1920/Head/Head_1").
// The content build lists them in SpritePages/SpritePages.xml below the
// resources folder, each with the part of it that holds pixels (the rest is
// transparent; a sprite without one keeps the whole picture):
//   <SpritePages><Sprite path="Sprites/..." w="8" h="8" x="1" y="0" dw="6" dh="8"/></SpritePages>
class SpritePages {
 public:
  // The index below `resourcesRoot`; empty (with a logged reason) when absent or bad.
  static SpritePages Load(const std::filesystem::path& resourcesRoot, std::shared_ptr<RuntimePages> pages);

  bool Empty() const { return entries_.empty(); }
  // The picture as a sprite cut from a page (pivot at the centre, 100 pixels
  // per unit), the same sprite while one is held; nullptr when the path is
  // not listed or its file is missing.
  std::shared_ptr<Sprite> Find(std::string_view path, std::string name);

 private:
  struct Entry {
    int width = 0, height = 0;
    Rect part;
    std::weak_ptr<Sprite> sprite;
  };

  std::filesystem::path root_;
  std::map<std::string, Entry, std::less<>> entries_;
  std::shared_ptr<RuntimePages> pages_;
};

}  // namespace meow
