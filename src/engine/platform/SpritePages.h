#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Sprite.h"

namespace meow {

// Pictures that share run-time pages, found by the resource path of their
// own picture ("Sprites/Parts1920/Head/Head_1"). The content build lists them
// in SpritePages/SpritePages.xml below the resources folder:
//   <SpritePages><Sprite path="Sprites/..." w="8" h="8"/></SpritePages>
// Only the pictures in use are on a page: one is put on the newest page with
// room (the page grows downward as it fills) with its edge pixels repeated
// kPad pixels outward, so filtering never reads a neighbour. A page's pixels
// are made from the pictures' own files when a renderer needs them and let go
// once it holds its copy; a picture added later reaches that copy as its own
// rectangle. A page lives as long as a sprite cut from it.
class SpritePages {
 public:
  static constexpr int kPageWidth = 4096;
  static constexpr int kMaxPageHeight = 4096;
  static constexpr int kGrowth = 256;  // rows a page grows by
  static constexpr int kPad = 2;

  // The index below `resourcesRoot`; empty (with a logged reason) when absent or bad.
  static SpritePages Load(const std::filesystem::path& resourcesRoot);

  bool Empty() const { return entries_.empty(); }
  // The picture as a sprite cut from a page (pivot at the centre, 100 pixels
  // per unit), the same sprite while one is held; nullptr when the path is
  // not listed or its file is missing.
  std::shared_ptr<Sprite> Find(std::string_view path, std::string name);
  // A picture made at run time (`width` x `height` RGBA pixels, such as a
  // glyph) placed on a page like the listed ones; it lives while the sprite
  // is held. nullptr when it can never fit a page.
  std::shared_ptr<Sprite> Add(int width, int height, std::vector<uint8_t> rgba, std::string name);
  // Pages with a sprite still held.
  size_t LivePages() const;
  // True when `texture` is one of the pages.
  bool Holds(const Texture& texture) const;

  struct Page;  // one run-time page (its packer, placed pictures, texture)

 private:
  struct Entry {
    int width = 0, height = 0;
    std::weak_ptr<Sprite> sprite;
  };
  // Puts a picture (read from `file`, or given padded in `pixels`) on the
  // newest page with room.
  std::shared_ptr<Sprite> Place(const std::filesystem::path& file, std::shared_ptr<const std::vector<uint8_t>> pixels,
                                int width, int height, std::string name);

  std::filesystem::path root_;
  std::map<std::string, Entry, std::less<>> entries_;
  std::vector<std::weak_ptr<Page>> pages_;
};

}  // namespace meow
