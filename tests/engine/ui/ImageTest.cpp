#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "UiTestWorld.h"

namespace meow {
namespace {

// A 40 x 20 sprite at (100, 50) of its page, with a 9-slice border.
std::shared_ptr<Sprite> PageSprite(SpriteBorder border = {}) {
  auto texture = std::make_shared<Texture>("page", 256, 256, std::vector<uint8_t>(256 * 256 * 4));
  return std::make_shared<Sprite>("s", texture, Rect{100, 50, 40, 20}, Vec2{0.5f, 0.5f}, 100.0f, border);
}

class ImageTest : public ::testing::Test {
 protected:
  ImageTest() {
    GameObject* canvas = world.MakeCanvas();
    image = test::UiTestWorld::MakeImage(canvas, "Image", {0.5f, 0.5f}, {0, 0}, {200, 100})->GetComponent<Image>();
  }
  test::UiTestWorld world;
  Image* image = nullptr;
};

TEST_F(ImageTest, SimpleStretchesOrKeepsTheAspect) {
  EXPECT_EQ(image->Quads().size(), 1u);  // flat colour without a sprite
  image->sprite = PageSprite();
  auto quads = image->Quads();
  ASSERT_EQ(quads.size(), 1u);
  EXPECT_EQ(quads[0].local, (Rect{-100, -50, 200, 100}));
  EXPECT_EQ(quads[0].uv, (Rect{100, 50, 40, 20}));
  image->GetRectTransform()->sizeDelta = {200, 200};
  image->preserveAspect = true;
  EXPECT_EQ(image->Quads()[0].local, (Rect{-100, -50, 200, 100}));  // 2:1 letter-boxed in a square
  image->SetNativeSize();
  EXPECT_EQ(image->GetRectTransform()->Size(), (Vec2{40, 20}));
}

struct FillCase {
  Image::FillMethod method;
  int origin;
  Rect local;
  Rect uv;
};

TEST_F(ImageTest, FilledCutsRectAndTextureTogether) {
  image->sprite = PageSprite();
  image->type = Image::Type::Filled;
  image->fillAmount = 0.25f;
  const FillCase cases[] = {
      {Image::FillMethod::Horizontal, 0, {-100, -50, 50, 100}, {100, 50, 10, 20}},
      {Image::FillMethod::Horizontal, 1, {50, -50, 50, 100}, {130, 50, 10, 20}},
      // Bottom quarter of the rect is the bottom quarter of the sprite (texture rows run down).
      {Image::FillMethod::Vertical, 0, {-100, -50, 200, 25}, {100, 65, 40, 5}},
      {Image::FillMethod::Vertical, 1, {-100, 25, 200, 25}, {100, 50, 40, 5}},
  };
  for (const FillCase& c : cases) {
    image->fillMethod = c.method;
    image->fillOrigin = c.origin;
    auto quads = image->Quads();
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_EQ(quads[0].local, c.local) << static_cast<int>(c.method) << " origin " << c.origin;
    EXPECT_EQ(quads[0].uv, c.uv) << static_cast<int>(c.method) << " origin " << c.origin;
  }
  image->fillAmount = 0;
  EXPECT_TRUE(image->Quads().empty());
}

TEST_F(ImageTest, SlicedKeepsCornersAtPixelSize) {
  image->sprite = PageSprite({5, 4, 5, 6});  // left bottom right top
  image->type = Image::Type::Sliced;
  auto quads = image->Quads();
  ASSERT_EQ(quads.size(), 9u);
  // Bottom-left corner piece and its texture corner (bottom rows of the sprite).
  EXPECT_EQ(quads[0].local, (Rect{-100, -50, 5, 4}));
  EXPECT_EQ(quads[0].uv, (Rect{100, 66, 5, 4}));
  // Centre piece stretches.
  EXPECT_EQ(quads[4].local, (Rect{-95, -46, 190, 90}));
  EXPECT_EQ(quads[4].uv, (Rect{105, 56, 30, 10}));
  // Top-right corner.
  EXPECT_EQ(quads[8].local, (Rect{95, 44, 5, 6}));
  EXPECT_EQ(quads[8].uv, (Rect{135, 50, 5, 6}));
}

}  // namespace
}  // namespace meow
