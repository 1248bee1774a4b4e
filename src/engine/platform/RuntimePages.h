#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Sprite.h"

namespace meow {

// Pages filled at run time with only the pictures drawn. A picture
// goes on the newest page with room (the page grows downward as it fills, a
// new page opens when none has room) with its edge pixels repeated kPad
// pixels outward, so filtering never reads a neighbour. A page's pixels are
// made from the pictures' own files when a renderer needs them and let go
// once it holds its copy; a picture added later reaches that copy as its own
// rectangle. A page lives as long as a sprite cut from it. A picture whose
// sprites all went keeps its place, taken again when it is asked for anew.
class RuntimePages : public std::enable_shared_from_this<RuntimePages> {
 public:
  static constexpr int kPageWidth = 4096;
  // Tall enough that the fullest stage, its texts and the interface share one
  // page (a page only grows as it fills, so the height costs nothing unused).
  static constexpr int kMaxPageHeight = 8192;
  static constexpr int kGrowth = 128;  // rows a page grows by
  static constexpr int kPad = 2;

  struct Page;          // its packer, placed pictures and texture
  struct MadePicture;   // pixels of a picture made at run time

  // Whether a `width` x `height` picture fits on a page with its padding.
  static bool Fits(int width, int height);
  // A picture file listed as `width` x `height`; only `part` of it (in its
  // pixels from the top left, the whole when empty) holds pixels.
  struct PictureFile {
    std::filesystem::path path;
    int width = 0, height = 0;
    Rect part;
  };
  // The picture of `file` as a sprite that takes its place on a page when it
  // is first drawn, only its part kept there; nullptr when it cannot fit or
  // the part is not inside it. A file that turns out unreadable or of another
  // size leaves its rectangle empty (logged when its page is made).
  std::shared_ptr<Sprite> Add(PictureFile file, std::string name, Vec2 pivot = {0.5f, 0.5f},
                              SpriteBorder border = {});
  // A picture made at run time (`width` x `height` RGBA pixels, such as a
  // glyph) placed like the others when drawn; nullptr when it can never fit
  // a page. A white one (glyphs, flat colour) is kept as its alpha only.
  std::shared_ptr<Sprite> Add(int width, int height, std::vector<uint8_t> rgba, std::string name);
  // Every picture still held takes a new place when it is next drawn, on
  // new pages: a page lets go of the rows of pictures no longer shown, and
  // goes once nothing holds it.
  void PlaceAfresh();
  // Pages with a sprite still held.
  size_t LivePages() const;
  // True when `texture` is one of the pages.
  bool Holds(const Texture& texture) const;

 private:
  // A sprite of the picture that calls Place when it is first drawn.
  std::shared_ptr<Sprite> PlacedWhenDrawn(PictureFile file, std::shared_ptr<const MadePicture> made,
                                          std::string name, Vec2 pivot, SpriteBorder border);
  // Makes `sprite` call Place when it is next drawn.
  void PlaceWhenDrawn(const std::shared_ptr<Sprite>& sprite, PictureFile file,
                      std::shared_ptr<const MadePicture> made);
  // Puts the picture of `sprite` (the part of `file`, or `made`) on the
  // newest page with room.
  Sprite::Place Place(const PictureFile& file, std::shared_ptr<const MadePicture> made,
                      std::weak_ptr<Sprite> sprite);

  // The place a picture of `file` had before its sprites all went, taken again.
  std::optional<Sprite::Place> PlaceAgain(const PictureFile& file, const std::weak_ptr<Sprite>& sprite);
  static Sprite::Place PlaceOn(const std::shared_ptr<Texture>& texture, int x, int y, int paddedWidth,
                               int paddedHeight);

  std::vector<std::weak_ptr<Page>> pages_;
};

}  // namespace meow
