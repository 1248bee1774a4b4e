#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Sprite.h"

namespace meow {

// Sprites the content build packed onto shared pages, found by the resource
// path of their own picture ("Sprites/Parts1920/Head/Head_1"). The index is
// SpritePages/SpritePages.xml below the resources folder:
//   <SpritePages><Page image="SpritePage0.png"/>
//     <Sprite path="Sprites/..." page="0" x="2" y="2" w="8" h="8"/></SpritePages>
// A page is decoded on first use and shared by every sprite cut from it.
class SpritePages {
 public:
  // The index below `resourcesRoot`; empty (with a logged reason) when absent or bad.
  static SpritePages Load(const std::filesystem::path& resourcesRoot);

  bool Empty() const { return entries_.empty(); }
  // The sprite cut from its page (pivot at the centre, 100 pixels per unit),
  // or nullptr when the path is on no page or its page cannot be read.
  std::shared_ptr<Sprite> Find(std::string_view path, std::string name);

 private:
  struct Entry {
    size_t page;
    Rect rect;
  };
  std::shared_ptr<Texture> Page(size_t index);

  std::filesystem::path folder_;
  std::vector<std::string> pageImages_;
  std::vector<std::weak_ptr<Texture>> pages_;
  std::map<std::string, Entry, std::less<>> entries_;
};

}  // namespace meow
