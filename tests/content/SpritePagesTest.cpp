#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "ContentAssets.h"
#include "engine/base/Paths.h"
#include "engine/platform/Resources.h"
#include "engine/platform/RuntimePages.h"

namespace meow {
namespace {

namespace fs = std::filesystem;

constexpr int kPad = RuntimePages::kPad;

struct Listed {
  std::string path;
  int w, h;
  int x, y, dw, dh;  // the part that holds pixels
};

std::vector<Listed> Index() {
  std::vector<Listed> out;
  pugi::xml_document doc = ContentAssets::Xml("Resources/SpritePages/SpritePages.xml");
  for (pugi::xml_node s : doc.child("SpritePages").children("Sprite")) {
    out.push_back({s.attribute("path").as_string(), s.attribute("w").as_int(), s.attribute("h").as_int(),
                   s.attribute("x").as_int(), s.attribute("y").as_int(), s.attribute("dw").as_int(),
                   s.attribute("dh").as_int()});
  }
  return out;
}

// Every stage picture but the backgrounds is listed, at its own size.
TEST(SpritePages, EveryStagePictureButTheBackgroundsIsListedAtItsSize) {
  const std::vector<Listed> index = Index();
  ASSERT_FALSE(index.empty());
  std::map<std::string, Listed> listed;
  for (const Listed& l : index) listed.emplace(l.path, l);
  for (const auto& entry : fs::recursive_directory_iterator(ContentAssets::Resources() / "Sprites")) {
    if (entry.path().extension() != ".png") continue;
    const fs::path rel = fs::relative(entry.path(), ContentAssets::Resources());
    const std::string path = (rel.parent_path() / rel.stem()).generic_string();
    const bool background = path.rfind("Sprites/Background/", 0) == 0;
    ASSERT_EQ(listed.count(path), background ? 0u : 1u) << path;
    if (background) continue;
    const auto size = ContentAssets::PngSize(entry.path());
    ASSERT_TRUE(size) << path;
    EXPECT_EQ(listed.at(path).w, size->first) << path;
    EXPECT_EQ(listed.at(path).h, size->second) << path;
  }
}

const uint8_t* PixelAt(const ContentAssets::Image& im, int x, int y) {
  return &im.rgba[(static_cast<size_t>(y) * static_cast<size_t>(im.width) + static_cast<size_t>(x)) * 4];
}

// What a listed picture leaves out is fully transparent, and so is the ring
// just inside its part wherever the part stops short of the picture's edge,
// so a filtered copy of the part draws what the whole picture draws.
TEST(SpritePages, WhatAPictureLeavesOutIsTransparent) {
  int cut = 0;
  for (const Listed& l : Index()) {
    SCOPED_TRACE(l.path);
    ASSERT_TRUE(l.x >= 0 && l.y >= 0 && l.dw > 0 && l.dh > 0 && l.x + l.dw <= l.w && l.y + l.dh <= l.h);
    cut += l.dw < l.w || l.dh < l.h ? 1 : 0;
    const auto own = ContentAssets::ReadPng(ContentAssets::Resources() / (l.path + ".png"));
    ASSERT_TRUE(own);
    int shown = 0;
    for (int y = 0; y < l.h; ++y) {
      for (int x = 0; x < l.w; ++x) {
        const bool inside = x > l.x && y > l.y && x < l.x + l.dw - 1 && y < l.y + l.dh - 1;
        const bool pictureEdge = x == 0 || y == 0 || x == l.w - 1 || y == l.h - 1;
        const bool inPart = x >= l.x && y >= l.y && x < l.x + l.dw && y < l.y + l.dh;
        if (!inside && !(inPart && pictureEdge)) shown += PixelAt(*own, x, y)[3] != 0 ? 1 : 0;
      }
    }
    EXPECT_EQ(shown, 0) << "pixels shown outside the part or on its margin";
  }
  EXPECT_GT(cut, 0) << "no picture had transparent edges to leave out";
}

// Every sprite picture (stage pictures and interface sprites) gives the fully
// transparent pixels at its edges the colour of what they border: a picture
// filtered on screen mixes its edge with them, and dark ones would draw a dark
// fringe (a line where a cat's upper and lower body meet, when scaled).
TEST(SpritePages, TransparentEdgesAreNoDarkerThanWhatTheyBorder) {
  const auto luminance = [](const uint8_t* p) { return 0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2]; };
  int pictures = 0;
  for (const char* folder : {"Sprites", "SpriteAtlas"}) {
    for (const auto& entry : fs::recursive_directory_iterator(ContentAssets::Resources() / folder)) {
      if (entry.path().extension() != ".png") continue;
      const auto image = ContentAssets::ReadPng(entry.path());
      ASSERT_TRUE(image) << entry.path();
      ++pictures;
      int dark = 0;
      for (int y = 0; y < image->height; ++y) {
        for (int x = 0; x < image->width; ++x) {
          const uint8_t* p = PixelAt(*image, x, y);
          if (p[3] != 0) continue;
          double darkest = 256;
          for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
              const int nx = x + dx, ny = y + dy;
              if (nx < 0 || ny < 0 || nx >= image->width || ny >= image->height) continue;
              const uint8_t* n = PixelAt(*image, nx, ny);
              if (n[3] != 0) darkest = std::min(darkest, luminance(n));
            }
          }
          dark += darkest < 256 && luminance(p) < darkest - 2 ? 1 : 0;
        }
      }
      EXPECT_EQ(dark, 0) << entry.path() << ": transparent pixels darker than the visible ones beside them";
    }
  }
  EXPECT_GT(pictures, 500);
}

// The whole stage content put on run-time pages at once: each picture's part
// is cut exactly, its page holds its pixels and its edges repeated into the padding,
// and no other sprite comes within reach.
TEST(SpritePages, AllStagePicturesOnPagesKeepTheirPixelsAndPaddedEdges) {
  const fs::path previous = Paths::AssetsPath();
  Paths::SetAssetsPath(ContentAssets::Root());
  Resources::Clear();
  std::vector<std::pair<Listed, std::shared_ptr<Sprite>>> held;
  for (const Listed& l : Index()) held.emplace_back(l, Resources::LoadSprite(l.path));
  for (const auto& [listed, sprite] : held) {
    ASSERT_TRUE(sprite) << listed.path;
    sprite->GetTexture();  // drawn: placed
  }
  std::map<const Texture*, ContentAssets::Image> pages;
  for (const auto& [listed, sprite] : held) {
    const auto& texture = sprite->GetTexture();
    if (pages.count(texture.get())) continue;
    EXPECT_EQ(texture->Width(), RuntimePages::kPageWidth);
    EXPECT_LE(texture->Height(), RuntimePages::kMaxPageHeight);
    pages[texture.get()] = {texture->Width(), texture->Height(), texture->Pixels()};
  }
  EXPECT_LE(pages.size(), 4u) << "the whole stage content on a few pages";
  for (const auto& [listed, sprite] : held) {
    SCOPED_TRACE(listed.path);
    const auto& page = pages.at(sprite->GetTexture().get());
    const Rect r = sprite->TextureRect();
    const int x0 = static_cast<int>(r.x), y0 = static_cast<int>(r.y);
    ASSERT_EQ(static_cast<int>(r.width), listed.dw);
    ASSERT_EQ(static_cast<int>(r.height), listed.dh);
    EXPECT_EQ(sprite->PixelSize(), Vec2(static_cast<float>(listed.w), static_cast<float>(listed.h)));
    ASSERT_GE(x0 - kPad, 0);
    ASSERT_GE(y0 - kPad, 0);
    ASSERT_LE(x0 + listed.dw + kPad, page.width);
    ASSERT_LE(y0 + listed.dh + kPad, page.height);
    auto own = ContentAssets::ReadPng(ContentAssets::Resources() / (listed.path + ".png"));
    ASSERT_TRUE(own);
    int wrong = 0;
    for (int y = -kPad; y < listed.dh + kPad; ++y) {
      for (int x = -kPad; x < listed.dw + kPad; ++x) {
        const int sx = listed.x + std::clamp(x, 0, listed.dw - 1), sy = listed.y + std::clamp(y, 0, listed.dh - 1);
        const uint8_t* at = PixelAt(page, x0 + x, y0 + y);
        wrong += std::equal(at, at + 4, PixelAt(*own, sx, sy)) ? 0 : 1;
      }
    }
    EXPECT_EQ(wrong, 0) << "pixels that differ from the picture's part or its repeated edge";
  }
  for (size_t i = 0; i < held.size(); ++i) {
    for (size_t j = i + 1; j < held.size(); ++j) {
      const Sprite& a = *held[i].second;
      const Sprite& b = *held[j].second;
      const Rect ra = a.TextureRect(), rb = b.TextureRect();
      const bool apart = a.GetTexture() != b.GetTexture() || ra.x + ra.width + kPad <= rb.x - kPad ||
                         rb.x + rb.width + kPad <= ra.x - kPad || ra.y + ra.height + kPad <= rb.y - kPad ||
                         rb.y + rb.height + kPad <= ra.y - kPad;
      EXPECT_TRUE(apart) << held[i].first.path << " and " << held[j].first.path;
    }
  }
  held.clear();
  Resources::Clear();
  Paths::SetAssetsPath(previous);
}

}  // namespace
}  // namespace meow
