#include "engine/platform/SceneRenderer.h"

#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "engine/base/Paths.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/SceneManager.h"
#include "TempPath.h"
#include "engine/platform/HeadlessSurface.h"
#include "engine/platform/PngCodec.h"
#include "engine/platform/Resources.h"
#include "engine/platform/RuntimePages.h"
#include "engine/platform/TextEngine.h"
#include "engine/platform/Utf8.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasUpdate.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/world/Camera.h"
#include "engine/world/LineRenderer.h"
#include "engine/world/SortingGroup.h"
#include "engine/world/SpriteRenderer.h"

namespace meow {
namespace {

constexpr int kW = 200;
constexpr int kH = 400;  // 100 pixels per unit with orthographicSize 2

std::vector<uint8_t> SolidPixels(uint8_t r, uint8_t g, uint8_t b, int width, int height) {
  std::vector<uint8_t> px(static_cast<size_t>(width) * height * 4);
  for (size_t i = 0; i < px.size(); i += 4) {
    px[i] = r;
    px[i + 1] = g;
    px[i + 2] = b;
    px[i + 3] = 255;
  }
  return px;
}

std::shared_ptr<Sprite> Solid(uint8_t r, uint8_t g, uint8_t b, int size = 100) {
  auto texture = std::make_shared<Texture>("solid", size, size, SolidPixels(r, g, b, size, size));
  return std::make_shared<Sprite>("solid", texture, Rect{0, 0, static_cast<float>(size), static_cast<float>(size)});
}

std::string ColourAt(const PixelBuffer& px, int x, int y) {
  const uint8_t* p = px.At(x, y);
  return std::to_string(p[0]) + "," + std::to_string(p[1]) + "," + std::to_string(p[2]);
}

class SceneRendererTest : public ::testing::Test {
 protected:
  Engine engine;
  HeadlessSurface surface{kW, kH};
  SceneRenderer renderer{surface.Renderer()};
  Camera* camera = nullptr;

  void SetUp() override {
    Input::SetScreenSize({kW, kH});
    SceneManager::RegisterScene("Empty", [](Scene&) { return true; });
    ASSERT_TRUE(SceneManager::LoadSceneImmediate("Empty"));
    GameObject* cam = GameObject::Create("Camera");
    cam->GetTransform()->SetLocalPosition({0, 0, -10});
    camera = cam->AddComponent<Camera>();
    camera->orthographicSize = 2;
    camera->clearColor = Color::FromBytes(10, 20, 30);
  }

  SpriteRenderer* Place(const char* name, std::shared_ptr<Sprite> sprite, Vec3 at, int order,
                        Transform* parent = nullptr) {
    GameObject* o = GameObject::Create(name, parent);
    o->GetTransform()->SetLocalPosition(at);
    auto* r = o->AddComponent<SpriteRenderer>();
    r->sprite = std::move(sprite);
    r->sortingOrder = order;
    return r;
  }

  // A canvas whose reference size is the screen, so canvas units are pixels.
  GameObject* MakeCanvas() {
    GameObject* o = GameObject::Create("Canvas");
    o->AddComponent<RectTransform>();
    auto* canvas = o->AddComponent<Canvas>();
    canvas->referenceWidth = kW;
    canvas->referenceHeight = kH;
    return o;
  }

  PixelBuffer Frame() {
    CanvasUpdate::Run();
    return renderer.CaptureFrame(kW, kH, 3);
  }
};

TEST_F(SceneRendererTest, ClearsWithTheCameraColourAndDrawsHigherOrdersInFront) {
  Place("Back", Solid(255, 0, 0), {0, 0, 0}, 5);
  Place("Front", Solid(0, 255, 0), {0.5f, 0, 0}, 7);
  Place("Lower", Solid(0, 0, 255), {-0.5f, 0, 0}, 1);
  const PixelBuffer px = Frame();
  EXPECT_EQ(ColourAt(px, 5, 5), "10,20,30");
  EXPECT_EQ(ColourAt(px, 110, 200), "0,255,0");  // overlap of Back and Front: Front wins
  EXPECT_EQ(ColourAt(px, 90, 200), "255,0,0");   // overlap of Lower and Back: Back wins
  EXPECT_EQ(ColourAt(px, 45, 200), "0,0,255");
}

TEST_F(SceneRendererTest, ASortingGroupDrawsItsChildrenTogether) {
  GameObject* group = GameObject::Create("Group");
  group->AddComponent<SortingGroup>()->sortingOrder = 10;
  Place("InGroup", Solid(255, 255, 0), {0, 0, 0}, 0, group->GetTransform());
  Place("Outside", Solid(255, 0, 255), {0.3f, 0, 0}, 5);
  const PixelBuffer px = Frame();
  EXPECT_EQ(ColourAt(px, 110, 200), "255,255,0");  // group order 10 beats 5
}

TEST_F(SceneRendererTest, CameraCaptureUsesItsOwnClearColourAndLeavesTheUiOut) {
  Place("Sprite", Solid(255, 0, 0), {0, 0, 0}, 0);
  GameObject* canvasObject = MakeCanvas();
  GameObject* overlay = GameObject::Create("Overlay", canvasObject->GetTransform());
  auto* rt = overlay->AddComponent<RectTransform>();
  rt->anchorMin = {0, 0};
  rt->anchorMax = {1, 1};
  rt->sizeDelta = {0, 0};
  overlay->AddComponent<Image>()->color = Color(1, 1, 1, 1);
  CanvasUpdate::Run();
  EXPECT_EQ(ColourAt(Frame(), 100, 200), "255,255,255");  // the frame has the UI on top

  camera->clearColor = Color(1, 1, 1);
  const PixelBuffer shot = renderer.CaptureCamera(*camera, 4);
  ASSERT_EQ(shot.width, kW);
  EXPECT_EQ(ColourAt(shot, 100, 200), "255,0,0");
  EXPECT_EQ(ColourAt(shot, 5, 5), "255,255,255");

  camera->targetTexture = std::make_shared<Texture>("rt", 50, 100, std::vector<uint8_t>(50 * 100 * 4));
  const uint64_t version = camera->targetTexture->Version();
  renderer.RenderToTargetTexture(*camera);
  EXPECT_GT(camera->targetTexture->Version(), version);
  const auto& pixels = camera->targetTexture->Pixels();
  const size_t centre = (50 * 50 + 25) * 4;
  EXPECT_EQ(pixels[centre], 255);  // the sprite covers the middle
  EXPECT_EQ(pixels[centre + 1], 0);
}

TEST_F(SceneRendererTest, MaskClipsChildrenAndCanHideItsOwnGraphic) {
  GameObject* canvasObject = MakeCanvas();
  GameObject* maskObject = GameObject::Create("Mask", canvasObject->GetTransform());
  auto* maskRect = maskObject->AddComponent<RectTransform>();
  maskRect->sizeDelta = {40, 40};  // 80..120 x 180..220
  maskObject->AddComponent<Image>()->color = Color(0, 0, 1);
  auto* mask = maskObject->AddComponent<Mask>();
  GameObject* child = GameObject::Create("Child", maskObject->GetTransform());
  child->AddComponent<RectTransform>()->sizeDelta = {200, 20};
  child->AddComponent<Image>()->color = Color(1, 1, 0);

  PixelBuffer px = Frame();
  EXPECT_EQ(ColourAt(px, 100, 200), "255,255,0");  // child inside the mask
  EXPECT_EQ(ColourAt(px, 100, 185), "0,0,255");    // the mask's own graphic
  EXPECT_EQ(ColourAt(px, 40, 200), "10,20,30");    // child clipped outside
  mask->showMaskGraphic = false;
  px = Frame();
  EXPECT_EQ(ColourAt(px, 100, 185), "10,20,30");
  EXPECT_EQ(ColourAt(px, 100, 200), "255,255,0");
}

TEST_F(SceneRendererTest, SlicedImageKeepsItsCornersUnscaled) {
  // 30 x 30 sprite: 10-pixel red border, green centre.
  std::vector<uint8_t> px(30 * 30 * 4, 255);
  for (int y = 0; y < 30; ++y) {
    for (int x = 0; x < 30; ++x) {
      const bool centre = x >= 10 && x < 20 && y >= 10 && y < 20;
      uint8_t* p = &px[static_cast<size_t>((y * 30 + x) * 4)];
      p[0] = centre ? 0 : 255;
      p[1] = centre ? 255 : 0;
      p[2] = 0;
    }
  }
  auto texture = std::make_shared<Texture>("nine", 30, 30, std::move(px));
  auto sprite = std::make_shared<Sprite>("nine", texture, Rect{0, 0, 30, 30}, Vec2{0.5f, 0.5f}, 100.0f,
                                         SpriteBorder{10, 10, 10, 10});
  GameObject* canvasObject = MakeCanvas();
  GameObject* panel = GameObject::Create("Panel", canvasObject->GetTransform());
  panel->AddComponent<RectTransform>()->sizeDelta = {160, 100};  // 20..180 x 150..250 (y down)
  auto* image = panel->AddComponent<Image>();
  image->sprite = sprite;
  image->type = Image::Type::Sliced;
  const PixelBuffer frame = Frame();
  EXPECT_EQ(ColourAt(frame, 25, 200), "255,0,0");   // left border, 10 px wide
  EXPECT_EQ(ColourAt(frame, 35, 200), "0,255,0");   // stretched centre starts right after
  EXPECT_EQ(ColourAt(frame, 165, 200), "0,255,0");
  EXPECT_EQ(ColourAt(frame, 175, 200), "255,0,0");
}

// A 40 x 30 picture, transparent but for a 16 x 12 block of distinct colours
// at (13, 8), off centre so a mirrored or shifted copy shows.
PixelBuffer FramedPicture() {
  PixelBuffer picture(40, 30, 4);
  for (int y = 8; y < 20; ++y) {
    for (int x = 13; x < 29; ++x) {
      uint8_t* p = picture.Row(y) + static_cast<size_t>(x) * 4;
      p[0] = static_cast<uint8_t>(x * 9);
      p[1] = static_cast<uint8_t>(y * 11);
      p[2] = static_cast<uint8_t>(90 + x + y);
      p[3] = static_cast<uint8_t>(x == 13 || y == 19 ? 128 : 255);
    }
  }
  return picture;
}

int DifferentPixels(const PixelBuffer& a, const PixelBuffer& b) {
  int n = 0;
  for (size_t i = 0; i < a.pixels.size(); i += 3) n += std::equal(&a.pixels[i], &a.pixels[i] + 3, &b.pixels[i]) ? 0 : 1;
  return n;
}

// A picture kept on its page only in part (its opaque block and a transparent
// margin) draws exactly what the whole picture draws, in the world and as an
// image, mirrored, stretched, cut by a fill and letter-boxed, and it keeps the
// whole picture's size. (Where the part's edges fall between pixels the
// software renderer, which snaps corners to pixels, may place it up to half a
// pixel off the whole picture's place.)
TEST_F(SceneRendererTest, APictureKeptInPartDrawsAsTheWholePicture) {
  const std::filesystem::path root = test::TempPath("meow_framed_picture");
  const std::filesystem::path previous = Paths::AssetsPath();
  std::filesystem::create_directories(root / "Resources/Sprites");
  std::filesystem::create_directories(root / "Resources/SpritePages");
  ASSERT_TRUE(PngCodec::WriteFile(root / "Resources/Sprites/Whole.png", FramedPicture()));
  ASSERT_TRUE(PngCodec::WriteFile(root / "Resources/Sprites/Part.png", FramedPicture()));
  std::ofstream(root / "Resources/SpritePages/SpritePages.xml")
      << R"(<SpritePages><Sprite path="Sprites/Whole" w="40" h="30"/>)"
      << R"(<Sprite path="Sprites/Part" w="40" h="30" x="12" y="7" dw="18" dh="14"/></SpritePages>)";
  Paths::SetAssetsPath(root);
  Resources::Clear();
  const auto whole = Resources::LoadSprite("Sprites/Whole");
  const auto part = Resources::LoadSprite("Sprites/Part");
  ASSERT_TRUE(whole && part);
  EXPECT_EQ(part->PixelSize(), whole->PixelSize());
  EXPECT_EQ(part->TextureRect().width, 18);
  camera->clearColor = Color::FromBytes(40, 60, 80);
  GameObject* canvasObject = MakeCanvas();
  GameObject* panel = GameObject::Create("Panel", canvasObject->GetTransform());
  auto* rect = panel->AddComponent<RectTransform>();
  rect->sizeDelta = {120, 60};  // whole pixels at the part's edges: the software renderer snaps corners
  rect->SetAnchoredPosition({0, -120});
  auto* image = panel->AddComponent<Image>();
  SpriteRenderer* world = Place("World", nullptr, {0, 0.5f, 0}, 0);
  struct Case {
    const char* name;
    bool flipX, flipY;
    Vec3 scale;
    Image::Type type;
    float fill;
    bool preserveAspect;
  };
  const Case cases[] = {
      {"as it is", false, false, {1, 1, 1}, Image::Type::Simple, 1, false},
      {"mirrored across", true, false, {1, 1, 1}, Image::Type::Simple, 1, true},
      {"mirrored up", false, true, {2, 2, 1}, Image::Type::Filled, 0.5f, false},
      {"both ways", true, true, {2, 2, 1}, Image::Type::Sliced, 1, false},
      {"filled past the block", false, false, {1, 1, 1}, Image::Type::Filled, 0.25f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    world->flipX = c.flipX;
    world->flipY = c.flipY;
    world->GetTransform()->SetLocalScale(c.scale);
    image->type = c.type;
    image->fillAmount = c.fill;
    image->preserveAspect = c.preserveAspect;
    world->sprite = image->sprite = whole;
    const PixelBuffer expected = Frame();
    world->sprite = image->sprite = part;
    const PixelBuffer drawn = Frame();
    EXPECT_EQ(DifferentPixels(drawn, expected), 0);
    EXPECT_NE(ColourAt(expected, 100, 150), "40,60,80") << "the block is drawn";
  }
  world->sprite = image->sprite = nullptr;
  Resources::Clear();
  Paths::SetAssetsPath(previous);
  std::filesystem::remove_all(root);
}

// Dark pixels (red below 80) in a band across the middle of the frame.
int DarkPixels(const PixelBuffer& px, int x0, int x1) {
  int n = 0;
  for (int y = 180; y < 220; ++y) {
    for (int x = x0; x < x1; ++x) n += px.At(x, y)[0] < 80 ? 1 : 0;
  }
  return n;
}

TEST_F(SceneRendererTest, WorldLabelsDrawAtTheirPlaceInTheSorting) {
  // A bubble the way the stage builds one: a sorting group holding the picture
  // and, beside it, the label; another group in front covers the right half.
  GameObject* bubble = GameObject::Create("Bubble");
  bubble->AddComponent<SortingGroup>()->sortingOrder = 1;
  Place("Picture", Solid(255, 255, 255), {0, 0, 0}, 0, bubble->GetTransform());
  GameObject* label = GameObject::Create("Label", bubble->GetTransform());
  label->GetTransform()->SetLocalPosition({0, 0, 0.001f});
  label->AddComponent<RectTransform>()->sizeDelta = {1, 0.5f};  // world units
  auto* text = label->AddComponent<Text>();
  text->text = "MMMMMM";
  text->font = "English";
  text->fontSize = 30;
  text->unitsPerPoint = 0.01f;  // one point is one screen pixel here
  text->alignment = TextAlignment::MiddleCenter;
  text->color = Color(0, 0, 0);
  text->sortingOrder = 1;
  GameObject* front = GameObject::Create("Front");
  front->AddComponent<SortingGroup>()->sortingOrder = 5;
  Place("FrontPicture", Solid(255, 0, 0), {0.5f, 0, 0}, 0, front->GetTransform());

  PixelBuffer px = Frame();
  EXPECT_GT(DarkPixels(px, 52, 98), 40);  // glyphs over the bubble's picture
  EXPECT_EQ(DarkPixels(px, 102, 148), 0);  // the group in front hides the rest of the label

  text->sortingOrder = -1;  // now under its own picture
  px = Frame();
  EXPECT_EQ(DarkPixels(px, 52, 98), 0);

  text->sortingOrder = 0;
  text->sortingLayer = 1;  // out of the group, a higher layer is over every group of the default one
  label->GetTransform()->SetParent(nullptr);
  px = Frame();
  EXPECT_GT(DarkPixels(px, 102, 148), 40);
}

TEST_F(SceneRendererTest, LinesDrawTheirSegmentsWithSquareEndsAtTheirWidth) {
  // An outline around the square (-0.5, -0.5)-(0.5, 0.5) scaled by 1.5: four
  // two-point lines meeting at the corners, as a selection frame draws it.
  GameObject* frame = GameObject::Create("Frame");
  frame->GetTransform()->SetLocalScale({1.5f, 1.5f, 1});
  const Vec3 corners[4] = {{-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}, {-0.5f, -0.5f, 0}};
  for (int i = 0; i < 4; ++i) {
    auto* line = GameObject::Create("Line", frame->GetTransform())->AddComponent<LineRenderer>();
    line->SetPosition(0, corners[i]);
    line->SetPosition(1, corners[(i + 1) % 4]);
    line->width = 0.1f;  // 10 pixels, not scaled by the frame
    line->color = Color(1, 1, 0);
  }
  Place("Under", Solid(255, 0, 0, 300), {0, 0, 0}, 0);  // below the lines by order
  for (LineRenderer* line : frame->GetComponentsInChildren<LineRenderer>()) line->sortingOrder = 1;
  const PixelBuffer px = Frame();
  // The square spans pixels 25..175 x 125..275 (y down); lines straddle its edges.
  EXPECT_EQ(ColourAt(px, 100, 122), "255,255,0");  // top edge, inside the width
  EXPECT_EQ(ColourAt(px, 100, 131), "255,0,0");    // past half of 10 pixels (a scaled width would reach)
  EXPECT_EQ(ColourAt(px, 173, 200), "255,255,0");  // right edge
  EXPECT_EQ(ColourAt(px, 177, 122), "255,255,0");  // the outer corner is closed by the square ends
  EXPECT_EQ(ColourAt(px, 182, 118), "255,0,0");    // and nothing beyond
  EXPECT_EQ(ColourAt(px, 100, 200), "255,0,0");    // inside stays the sprite
}

// A label drawn from the shared glyph pages shows the very pixels SDL_ttf
// draws for its lines where the layout puts them.
struct LabelCase {
  const char* name;
  const char* language;
  const char* text;
  TextAlignment alignment;
  float fontSize;
};

class LabelPixels : public SceneRendererTest, public ::testing::WithParamInterface<LabelCase> {
 protected:
  // A 200 x 120 label under the canvas whose top-left corner is at pixel (0, top).
  Text* AddLabel(Transform* canvas, const LabelCase& c, int top) {
    GameObject* labelObject = GameObject::Create("Label", canvas);
    auto* rt = labelObject->AddComponent<RectTransform>();
    rt->sizeDelta = {200, 120};
    rt->SetLocalPosition({0, 140.0f - static_cast<float>(top), 0});
    auto* label = labelObject->AddComponent<Text>();
    label->text = c.text;
    label->font = c.language;
    label->fontSize = c.fontSize;
    label->alignment = c.alignment;
    return label;
  }

  // Pixels of the label's rectangle in `px` unlike what its font draws for
  // each line where the layout puts it; counts the strongly inked pixels.
  static int OffFromTheFont(Text& label, int top, const PixelBuffer& px, int& inked) {
    std::vector<int> expected(static_cast<size_t>(kW) * kH, 0);
    const TextLayout& layout = label.Layout();
    if (layout.LineCount() < 1) return -1;
    TTF_Font* font = TextEngine::Shared().Fonts().Get(label.Style().face, layout.pixelSize);
    if (!font) return -1;
    for (const TextLine& line : layout.lines) {
      const std::string utf8 = Utf8::Encode(std::u32string_view(layout.codePoints).substr(line.firstChar, line.charCount));
      SDL_Surface* drawn = TTF_RenderUTF8_Blended(font, utf8.c_str(), SDL_Color{255, 255, 255, 255});
      if (!drawn) return -1;
      const int x0 = static_cast<int>(std::lround(line.x + (line.width - static_cast<float>(drawn->w)) * HorizontalFactor(label.alignment)));
      const int y0 = top + static_cast<int>(std::lround(line.top + (layout.lineHeight - static_cast<float>(drawn->h)) * 0.5f));
      SDL_LockSurface(drawn);
      for (int y = 0; y < drawn->h; ++y) {
        for (int x = 0; x < drawn->w; ++x) {
          const int tx = x0 + x, ty = y0 + y;
          if (tx < 0 || tx >= kW || ty < top || ty >= top + 120) continue;
          const Uint32 v = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(drawn->pixels) + y * drawn->pitch)[x];
          const int a = static_cast<int>((v & drawn->format->Amask) >> drawn->format->Ashift);
          int& e = expected[static_cast<size_t>(ty * kW + tx)];
          e = a + e * (255 - a) / 255;
        }
      }
      SDL_UnlockSurface(drawn);
      SDL_FreeSurface(drawn);
    }
    int off = 0;
    inked = 0;
    for (int y = top; y < top + 120; ++y) {
      for (int x = 0; x < kW; ++x) {
        const int want = expected[static_cast<size_t>(y * kW + x)];
        inked += want > 128;
        off += std::abs(px.At(x, y)[0] - want) > 3;
      }
    }
    return off;
  }
};

TEST_P(LabelPixels, MatchWhatTheFontDrawsForEachLine) {
  const LabelCase c = GetParam();
  camera->clearColor = Color(0, 0, 0);
  Text* label = AddLabel(MakeCanvas()->GetTransform(), c, 140);
  const PixelBuffer px = Frame();
  int inked = 0;
  EXPECT_EQ(OffFromTheFont(*label, 140, px, inked), 0) << c.name << ": pixels unlike the font's own line";
  EXPECT_GT(inked, 100) << c.name;
}

// The same text in the same face at another size in the same frame: each
// label shows its own size's glyphs (one open face serves every size).
TEST_P(LabelPixels, MatchWhatTheFontDrawsNextToTheSameTextAtAnotherSize) {
  LabelCase c = GetParam();
  camera->clearColor = Color(0, 0, 0);
  Transform* canvas = MakeCanvas()->GetTransform();
  Text* label = AddLabel(canvas, c, 20);
  c.fontSize += 9;
  Text* larger = AddLabel(canvas, c, 200);
  const PixelBuffer px = Frame();
  int inked = 0, largerInked = 0;
  EXPECT_EQ(OffFromTheFont(*label, 20, px, inked), 0) << c.name;
  EXPECT_EQ(OffFromTheFont(*larger, 200, px, largerInked), 0) << c.name << " larger";
  EXPECT_GT(largerInked, inked) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Texts, LabelPixels,
    ::testing::Values(LabelCase{"kerned_latin", "English", "AVAWay Tyr fj", TextAlignment::MiddleCenter, 30},
                      LabelCase{"latin_in_the_cjk_face", "Korean", "Hello, kitty", TextAlignment::UpperLeft, 28},
                      LabelCase{"hangul", "Korean", "안녕, 나비야!", TextAlignment::LowerRight, 32},
                      LabelCase{"kana_and_kanji_wrapped", "Japanese", "こんにちは、ねこ。猫服装を着る", TextAlignment::MiddleLeft, 30},
                      LabelCase{"two_lines", "English", "Coins 12345\nmeow", TextAlignment::UpperCenter, 36}),
    [](const ::testing::TestParamInfo<LabelCase>& test) { return std::string(test.param.name); });

TEST_F(SceneRendererTest, LabelsWhoseGlyphsJoinThePageLaterInTheFrameAllShow) {
  // Each label brings glyphs no page holds yet, so the page grows after the
  // first label's quads were recorded.
  camera->clearColor = Color(0, 0, 0);
  GameObject* canvas = MakeCanvas();
  const char* texts[] = {"Qv", "Jx", "Zk"};
  for (int i = 0; i < 3; ++i) {
    GameObject* o = GameObject::Create("Label", canvas->GetTransform());
    auto* rt = o->AddComponent<RectTransform>();
    rt->sizeDelta = {200, 100};
    rt->SetLocalPosition({0, 100.0f - 100.0f * static_cast<float>(i), 0});
    auto* label = o->AddComponent<Text>();
    label->text = texts[i];
    label->font = "English";
    label->fontSize = 57 + static_cast<float>(i);  // sizes no other test draws
  }
  const PixelBuffer px = Frame();
  for (int i = 0; i < 3; ++i) {
    int inked = 0;
    for (int y = 50 + 100 * i; y < 150 + 100 * i; ++y) {
      for (int x = 0; x < kW; ++x) inked += px.At(x, y)[0] > 128;
    }
    EXPECT_GT(inked, 100) << texts[i];
  }
}

TEST_F(SceneRendererTest, PicturesTakeTheirPagePlaceWhenFirstDrawnThoughThePageGrowsTwiceInTheFrame) {
  // Bands wider than half a page stack down it: each one placed grows it.
  camera->clearColor = Color(0, 0, 0);
  const auto band = [](uint8_t r, uint8_t g, uint8_t b) {
    return Resources::AddToSpritePage(3000, 300, SolidPixels(r, g, b, 3000, 300), "Band");
  };
  const auto placeBand = [&](const char* name, std::shared_ptr<Sprite> sprite, float y) {
    SpriteRenderer* r = Place(name, std::move(sprite), {0, y, 0}, 0);
    r->GetTransform()->SetLocalScale({0.05f, 0.05f, 1});  // 150 x 15 pixels on screen
    return r;
  };
  const auto unseen = band(255, 255, 255);
  const SpriteRenderer* first = placeBand("First", band(255, 0, 0), 1);
  Frame();
  const auto page = first->sprite->GetTexture();
  const int height = page->Height();
  EXPECT_FALSE(unseen->Placed()) << "asked for, never drawn: no place on the page";
  const SpriteRenderer* second = placeBand("Second", band(0, 255, 0), 0);
  const SpriteRenderer* third = placeBand("Third", band(0, 0, 255), -1);
  renderer.Batch().ResetCounters();
  const PixelBuffer px = Frame();
  EXPECT_EQ(second->sprite->GetTexture(), page);
  EXPECT_EQ(third->sprite->GetTexture(), page);
  EXPECT_GE(page->Height(), height + 2 * 300);
  EXPECT_EQ(ColourAt(px, 100, 100), "255,0,0");
  EXPECT_EQ(ColourAt(px, 100, 200), "0,255,0");
  EXPECT_EQ(ColourAt(px, 100, 300), "0,0,255");
  EXPECT_EQ(ColourAt(px, 100, 150), "0,0,0");
  EXPECT_EQ(renderer.Batch().DrawCalls(), 1);
  EXPECT_FALSE(unseen->Placed());
}

// A scene loaded gives back the page rows of the pictures the old scene drew:
// what the new scene draws is placed afresh on a page of its own size, a
// picture held across the change draws its own pixels there, and one held
// but not drawn takes no rows.
TEST_F(SceneRendererTest, ASceneLoadedPlacesItsPicturesAfresh) {
  renderer.MakeCurrent();
  camera->clearColor = Color(0, 0, 0);
  const auto band = Resources::AddToSpritePage(3000, 300, SolidPixels(255, 255, 255, 3000, 300), "Band");
  const auto kept = Resources::AddToSpritePage(20, 20, SolidPixels(0, 0, 255, 20, 20), "Kept");
  SpriteRenderer* wide = Place("Band", band, {0, 1, 0}, 0);
  wide->GetTransform()->SetLocalScale({0.05f, 0.05f, 1});
  Place("Kept", kept, {0, -1, 0}, 0);
  Frame();
  const std::weak_ptr<Texture> oldPage = kept->GetTexture();
  ASSERT_GE(oldPage.lock()->Height(), 300);

  ASSERT_TRUE(SceneManager::LoadSceneImmediate("Empty"));
  GameObject* cam = GameObject::Create("Camera");
  cam->GetTransform()->SetLocalPosition({0, 0, -10});
  camera = cam->AddComponent<Camera>();
  camera->orthographicSize = 2;
  camera->clearColor = Color(0, 0, 0);
  Place("Kept", kept, {0, 0, 0}, 0);
  Place("New", Resources::AddToSpritePage(20, 20, SolidPixels(255, 0, 0, 20, 20), "New"), {0.5f, 0, 0}, 0);
  const PixelBuffer px = Frame();
  EXPECT_TRUE(oldPage.expired()) << "the old scene's page went";
  EXPECT_EQ(kept->GetTexture()->Height(), RuntimePages::kGrowth) << "the band, held but not drawn, took no rows";
  EXPECT_FALSE(band->Placed());
  EXPECT_EQ(ColourAt(px, 100, 200), "0,0,255");
  EXPECT_EQ(ColourAt(px, 150, 200), "255,0,0");
}

TEST_F(SceneRendererTest, LabelsOverPicturesOfTheSharedPagesDrawInOneCall) {
  // Three overlapping pictures made on the shared pages, each with a label
  // over it and under the next picture, and a flat line on top: one page,
  // so one call, and still each label over its picture.
  camera->clearColor = Color(0, 0, 0);
  std::vector<uint8_t> red(60 * 60 * 4);
  for (size_t i = 0; i < red.size(); i += 4) {
    red[i] = 255;
    red[i + 3] = 255;
  }
  for (int i = 0; i < 3; ++i) {
    GameObject* holder = GameObject::Create("Bubble");
    holder->AddComponent<SortingGroup>()->sortingOrder = i;
    holder->GetTransform()->SetLocalPosition({-0.3f + 0.3f * static_cast<float>(i), 0, 0});
    Place("Picture", Resources::AddToSpritePage(60, 60, red, "Red"), {0, 0, 0}, 0, holder->GetTransform());
    GameObject* labelObject = GameObject::Create("Label", holder->GetTransform());
    labelObject->AddComponent<RectTransform>()->sizeDelta = {0.6f, 0.3f};
    auto* label = labelObject->AddComponent<Text>();
    label->text = "WW";
    label->font = "English";
    label->fontSize = 24;
    label->unitsPerPoint = 0.01f;
    label->alignment = TextAlignment::MiddleCenter;
    label->sortingOrder = 1;
  }
  auto* line = GameObject::Create("Line")->AddComponent<LineRenderer>();
  line->SetPosition(0, {-1, -1.5f, 0});
  line->SetPosition(1, {1, -1.5f, 0});
  line->width = 0.1f;
  line->color = Color(0, 1, 0);
  line->sortingOrder = 10;
  renderer.Batch().ResetCounters();
  const PixelBuffer px = Frame();
  EXPECT_EQ(renderer.Batch().DrawCalls(), 1);
  EXPECT_EQ(ColourAt(px, 100, 350), "0,255,0");  // the line
  // The last label shows over its picture; the middle one is under the last picture.
  int whiteOnLast = 0, whiteUnderLast = 0;
  for (int y = 190; y < 210; ++y) {
    for (int x = 110; x < 150; ++x) whiteOnLast += px.At(x, y)[1] > 200 ? 1 : 0;
    for (int x = 102; x < 106; ++x) whiteUnderLast += px.At(x, y)[1] > 200 ? 1 : 0;
  }
  EXPECT_GT(whiteOnLast, 20);
  EXPECT_EQ(whiteUnderLast, 0);
}

TEST_F(SceneRendererTest, WorldSpritesCutFromAnAtlasDrawFromTheSharedPageWithTheirOwnPixels) {
  // An atlas page: blue, with a green 20 x 20 region; two marks cut from it
  // over two pictures of the shared page, each under the next picture.
  camera->clearColor = Color(0, 0, 0);
  std::vector<uint8_t> atlasPixels(64 * 64 * 4);
  for (size_t i = 0; i < atlasPixels.size(); i += 4) {
    const size_t x = (i / 4) % 64, y = (i / 4) / 64;
    const bool region = x >= 30 && x < 50 && y >= 10 && y < 30;
    atlasPixels[i + 1] = region ? 255 : 0;
    atlasPixels[i + 2] = region ? 0 : 255;
    atlasPixels[i + 3] = 255;
  }
  auto atlas = std::make_shared<Texture>("Atlas", 64, 64, std::move(atlasPixels));
  auto mark = std::make_shared<Sprite>("Mark", atlas, Rect{30, 10, 20, 20});
  std::vector<uint8_t> red(60 * 60 * 4);
  for (size_t i = 0; i < red.size(); i += 4) {
    red[i] = 255;
    red[i + 3] = 255;
  }
  for (int i = 0; i < 2; ++i) {
    GameObject* holder = GameObject::Create("Object");
    holder->AddComponent<SortingGroup>()->sortingOrder = i;
    holder->GetTransform()->SetLocalPosition({0.3f * static_cast<float>(i), 0, 0});
    Place("Picture", Resources::AddToSpritePage(60, 60, red, "Red"), {0, 0, 0}, 0, holder->GetTransform());
    Place("Mark", mark, {0, 0, 0}, 1, holder->GetTransform());
  }
  renderer.Batch().ResetCounters();
  Frame();
  renderer.Batch().ResetCounters();
  const PixelBuffer px = Frame();
  EXPECT_EQ(renderer.Batch().DrawCalls(), 1);
  EXPECT_EQ(ColourAt(px, 100, 200), "255,0,0");  // the first mark is under the second picture
  EXPECT_EQ(ColourAt(px, 130, 200), "0,255,0");  // the second mark, its own region's pixels
  EXPECT_EQ(ColourAt(px, 121, 191), "0,255,0");
  EXPECT_EQ(ColourAt(px, 118, 200), "255,0,0");  // nothing of the atlas around the region
}

// A still frame is not drawn again; every kind of change that shows is.
struct ChangeCase {
  const char* name;
  void (*change)(SpriteRenderer& sprite, Text& label, Image& image);
};

class FrameChange : public SceneRendererTest, public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(FrameChange, ADrawnFrameIsDrawnAgainOnlyWhenSomethingShowsDifferently) {
  SpriteRenderer* sprite = Place("Sprite", Solid(255, 0, 0), {0, 0, 0}, 0);
  GameObject* canvasObject = MakeCanvas();
  GameObject* labelObject = GameObject::Create("Label", canvasObject->GetTransform());
  labelObject->AddComponent<RectTransform>()->sizeDelta = {100, 40};
  auto* label = labelObject->AddComponent<Text>();
  label->text = "12";
  label->font = "English";
  label->fontSize = 30;
  GameObject* imageObject = GameObject::Create("Image", canvasObject->GetTransform());
  imageObject->AddComponent<RectTransform>()->sizeDelta = {20, 20};
  auto* image = imageObject->AddComponent<Image>();
  image->sprite = Solid(0, 0, 255, 8);

  const auto draw = [&] {
    CanvasUpdate::Run();
    return renderer.DrawFrameIfChanged(kW, kH);
  };
  ASSERT_TRUE(draw());
  EXPECT_FALSE(draw()) << "nothing changed";
  GetParam().change(*sprite, *label, *image);
  EXPECT_TRUE(draw()) << GetParam().name;
  EXPECT_FALSE(draw()) << GetParam().name << ", then still";
}

INSTANTIATE_TEST_SUITE_P(
    Changes, FrameChange,
    ::testing::Values(
        ChangeCase{"sprite moved", [](SpriteRenderer& s, Text&, Image&) {
                     s.GetTransform()->SetLocalPosition({0.01f, 0, 0});
                   }},
        ChangeCase{"sprite tinted", [](SpriteRenderer& s, Text&, Image&) { s.color = Color(1, 1, 1, 0.5f); }},
        ChangeCase{"sprite hidden", [](SpriteRenderer& s, Text&, Image&) { s.GetGameObject()->SetActive(false); }},
        // Same size, same place: only the label's picture differs.
        ChangeCase{"label text", [](SpriteRenderer&, Text& label, Image&) { label.text = "13"; }},
        ChangeCase{"image pixels edited", [](SpriteRenderer&, Text&, Image& i) {
                     i.sprite->GetTexture()->EditPixels()[0] = 7;
                   }},
        ChangeCase{"image sprite swapped", [](SpriteRenderer&, Text&, Image& i) { i.sprite = Solid(0, 255, 0, 8); }},
        ChangeCase{"camera colour", [](SpriteRenderer&, Text&, Image&) {
                     Camera::AllCameras().front()->clearColor = Color(0, 0, 0);
                   }}),
    [](const ::testing::TestParamInfo<ChangeCase>& caseInfo) {
      std::string name = caseInfo.param.name;
      for (char& c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
      }
      return name;
    });

TEST_F(SceneRendererTest, AForgottenFrameIsDrawnEvenWhenStill) {
  Place("Sprite", Solid(255, 0, 0), {0, 0, 0}, 0);
  ASSERT_TRUE(renderer.DrawFrameIfChanged(kW, kH));
  EXPECT_FALSE(renderer.DrawFrameIfChanged(kW, kH));
  renderer.ForgetShownFrame();  // the window was exposed
  EXPECT_TRUE(renderer.DrawFrameIfChanged(kW, kH));
  EXPECT_EQ(ColourAt(surface.ReadPixels(3), 100, 200), "255,0,0");
}

}  // namespace
}  // namespace meow
