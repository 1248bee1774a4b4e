#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "ContentAssets.h"

namespace meow {
namespace {

namespace fs = std::filesystem;

constexpr int kPad = 2;  // edge pixels repeated around every sprite

struct Packed {
  std::string path;
  int page, x, y, w, h;
};

std::vector<Packed> Index() {
  std::vector<Packed> out;
  pugi::xml_document doc = ContentAssets::Xml("Resources/SpritePages/SpritePages.xml");
  for (pugi::xml_node s : doc.child("SpritePages").children("Sprite")) {
    out.push_back({s.attribute("path").as_string(), s.attribute("page").as_int(), s.attribute("x").as_int(),
                   s.attribute("y").as_int(), s.attribute("w").as_int(), s.attribute("h").as_int()});
  }
  return out;
}

// Every stage picture is on a page, cut exactly: the page holds its pixels,
// its edges repeated into the padding, and no other sprite within reach.
TEST(SpritePages, EveryStagePictureIsOnAPageWithItsPixelsAndPaddedEdges) {
  const std::vector<Packed> index = Index();
  ASSERT_FALSE(index.empty());
  std::set<std::string> packed;
  for (const Packed& p : index) packed.insert(p.path);
  for (const auto& entry : fs::recursive_directory_iterator(ContentAssets::Resources() / "Sprites")) {
    if (entry.path().extension() != ".png") continue;
    const fs::path rel = fs::relative(entry.path(), ContentAssets::Resources());
    const std::string path = (rel.parent_path() / rel.stem()).generic_string();
    const bool background = path.rfind("Sprites/Background/", 0) == 0;
    EXPECT_EQ(packed.count(path), background ? 0u : 1u) << path;
  }

  std::vector<ContentAssets::Image> pages;
  for (int i = 0;; ++i) {
    auto page = ContentAssets::ReadPng(ContentAssets::Resources() / "SpritePages" /
                                       ("SpritePage" + std::to_string(i) + ".png"));
    if (!page) break;
    EXPECT_LE(page->width, 4096);
    EXPECT_LE(page->height, 4096);
    pages.push_back(std::move(*page));
  }
  ASSERT_FALSE(pages.empty());
  const auto pixel = [](const ContentAssets::Image& im, int x, int y) {
    return &im.rgba[(static_cast<size_t>(y) * static_cast<size_t>(im.width) + static_cast<size_t>(x)) * 4];
  };
  for (const Packed& p : index) {
    SCOPED_TRACE(p.path);
    ASSERT_LT(static_cast<size_t>(p.page), pages.size());
    const auto& page = pages[static_cast<size_t>(p.page)];
    ASSERT_GE(p.x - kPad, 0);
    ASSERT_GE(p.y - kPad, 0);
    ASSERT_LE(p.x + p.w + kPad, page.width);
    ASSERT_LE(p.y + p.h + kPad, page.height);
    auto own = ContentAssets::ReadPng(ContentAssets::Resources() / (p.path + ".png"));
    ASSERT_TRUE(own);
    ASSERT_EQ(own->width, p.w);
    ASSERT_EQ(own->height, p.h);
    int wrong = 0;
    for (int y = -kPad; y < p.h + kPad; ++y) {
      for (int x = -kPad; x < p.w + kPad; ++x) {
        const int sx = std::clamp(x, 0, p.w - 1), sy = std::clamp(y, 0, p.h - 1);
        wrong += std::equal(pixel(page, p.x + x, p.y + y), pixel(page, p.x + x, p.y + y) + 4, pixel(*own, sx, sy))
                     ? 0
                     : 1;
      }
    }
    EXPECT_EQ(wrong, 0) << "pixels that differ from the picture or its repeated edge";
  }
  // Padded rectangles never overlap on a page.
  for (size_t i = 0; i < index.size(); ++i) {
    for (size_t j = i + 1; j < index.size(); ++j) {
      const Packed& a = index[i];
      const Packed& b = index[j];
      const bool apart = a.page != b.page || a.x + a.w + kPad <= b.x - kPad || b.x + b.w + kPad <= a.x - kPad ||
                         a.y + a.h + kPad <= b.y - kPad || b.y + b.h + kPad <= a.y - kPad;
      EXPECT_TRUE(apart) << a.path << " and " << b.path;
    }
  }
}

// A cat is drawn from its parts alone: they share one page.
TEST(SpritePages, AllPartsShareOnePage) {
  std::set<int> partPages;
  for (const Packed& p : Index()) {
    if (p.path.rfind("Sprites/Parts1920/", 0) == 0) partPages.insert(p.page);
  }
  EXPECT_EQ(partPages.size(), 1u);
}

}  // namespace
}  // namespace meow
