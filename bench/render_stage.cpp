// A stage of 400 atlas sprites drawn per frame: through the engine's scene
// renderer and, for comparison, a raw SDL loop drawing the same sprites, on
// the software renderer and on an accelerated one when a display offers it.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <memory>
#include <random>
#include <vector>

#include "RenderTarget.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/SceneRenderer.h"
#include "engine/platform/TextureCache.h"
#include "engine/world/Camera.h"
#include "engine/world/SpriteRenderer.h"

namespace meow {
namespace {

// Compares two ways of drawing 400 turned, scaled and slightly transparent sprites that share one
// texture page. MakeStage produces one list of placements for both sides: StageScene turns it into
// game objects for the scene renderer, and RawSdlFrame turns it into screen rectangles for plain
// SDL calls. The scene is stepped once while it is built and not again, so the timed loops hold
// drawing work only.
constexpr int kSprites = 400;
constexpr int kWidth = 1080;
constexpr int kHeight = 1920;

// One 1024 x 1024 page holding 16 sprites of 256 x 256 (discs of varied colour).
std::vector<std::shared_ptr<Sprite>> MakeAtlas() {
  constexpr int kPage = 1024;
  std::vector<uint8_t> px(static_cast<size_t>(kPage) * kPage * 4, 0);
  for (int y = 0; y < kPage; ++y) {
    for (int x = 0; x < kPage; ++x) {
      // Cells count along rows of four, the same numbering the sprite loop below uses: pixel (300,
      // 600) is in column 1 of row 2, so cell 9.
      const int cell = (y / 256) * 4 + x / 256;
      const int dx = x % 256 - 128, dy = y % 256 - 128;
      // Radius 120 in a cell of half-width 128 leaves a transparent border, so neighbouring discs
      // never touch. Skipped pixels keep the zero alpha they were created with.
      if (dx * dx + dy * dy > 120 * 120) continue;
      uint8_t* p = &px[(static_cast<size_t>(y) * kPage + x) * 4];
      // The last cell, 15, gives red 240 and green 65, so both stay within a byte.
      p[0] = static_cast<uint8_t>(60 + cell * 12);
      p[1] = static_cast<uint8_t>(200 - cell * 9);
      p[2] = static_cast<uint8_t>((x * 3) & 255);
      p[3] = 255;
    }
  }
  auto page = std::make_shared<Texture>("StagePage", kPage, kPage, std::move(px));
  std::vector<std::shared_ptr<Sprite>> sprites;
  for (int i = 0; i < 16; ++i) {
    // Integer division picks the row: sprite 6 starts at x 512, y 256.
    const Rect rect{static_cast<float>(i % 4 * 256), static_cast<float>(i / 4 * 256), 256, 256};
    sprites.push_back(std::make_shared<Sprite>("s" + std::to_string(i), page, rect));
  }
  return sprites;
}

// Position is in world units and angle in degrees. The sprite field is an index into the atlas.
struct Placement {
  int sprite;
  Vec3 position;
  float angle;
  float scale;
  bool mirrored;
  int order;
};

std::vector<Placement> MakeStage() {
  std::mt19937 random(1234);
  std::uniform_real_distribution<float> x(-5, 5), y(-9, 9), angle(-45, 45), scale(0.4f, 1.2f);
  std::vector<Placement> stage;
  for (int i = 0; i < kSprites; ++i) {
    // A braced list is evaluated left to right, so the random draws happen in field order. Adding
    // or moving a random field changes every placement after it. The index serves as sorting order
    // and also brings each sprite 0.01 nearer the camera.
    stage.push_back({static_cast<int>(random() % 16), {x(random), y(random), -0.01f * static_cast<float>(i)},
                     angle(random), scale(random), random() % 2 == 0, i});
  }
  return stage;
}

// The engine scene holding the stage.
struct StageScene {
  Engine engine;
  // The atlas and the placements are initialised before the constructor body, whose scene callback
  // reads both. RawSdlFrame uses them as well.
  std::vector<std::shared_ptr<Sprite>> atlas = MakeAtlas();
  std::vector<Placement> stage = MakeStage();

  StageScene() {
    Input::SetScreenSize({kWidth, kHeight});
    SceneManager::RegisterScene("Stage", [this](Scene&) {
      GameObject* cam = GameObject::Create("Main Camera");
      cam->GetTransform()->SetLocalPosition({0, 0, -10});
      cam->AddComponent<Camera>();
      for (const Placement& p : stage) {
        GameObject* o = GameObject::Create("Sprite");
        o->GetTransform()->SetLocalPosition(p.position);
        // Mirroring is a half turn about y, not a negative scale.
        o->GetTransform()->SetLocalEulerAngles({0, p.mirrored ? 180.0f : 0.0f, p.angle});
        o->GetTransform()->SetLocalScale({p.scale, p.scale, 1});
        auto* r = o->AddComponent<SpriteRenderer>();
        r->sprite = atlas[static_cast<size_t>(p.sprite)];
        r->sortingOrder = p.order;
        r->color = Color(1, 1, 1, 0.9f);
      }
      return true;
    });
    SceneManager::LoadSceneImmediate("Stage");
    engine.Step(1.0 / 60);
  }
};

void SceneRendererFrame(benchmark::State& state, bool accelerated) {
  StageScene scene;
  bench::RenderTarget target(accelerated, kWidth, kHeight);
  if (!target.renderer) {
    state.SkipWithError("no renderer of this kind here");
    return;
  }
  SceneRenderer renderer(target.renderer);
  for (auto _ : state) {
    // Without the reset, the draw calls reported after the loop would add up over all frames.
    renderer.Batch().ResetCounters();
    renderer.DrawFrame(kWidth, kHeight);
    target.Finish();
  }
  state.counters["sprites"] = kSprites;
  state.counters["drawCalls"] = renderer.Batch().DrawCalls();
}

// The same sprites with one SDL_RenderCopyExF each, positions precomputed.
void RawSdlFrame(benchmark::State& state, bool accelerated) {
  StageScene scene;
  bench::RenderTarget target(accelerated, kWidth, kHeight);
  if (!target.renderer) {
    state.SkipWithError("no renderer of this kind here");
    return;
  }
  TextureCache cache(target.renderer);
  SDL_Texture* page = cache.Get(scene.atlas[0]->GetTexture());
  // Matches the 0.9 alpha of the engine's sprites: 0.9 * 255 is 229.5, rounded to 230. It is set
  // on the texture, so one call covers every copy.
  SDL_SetTextureAlphaMod(page, 230);
  struct Draw {
    SDL_Rect src;
    SDL_FRect dst;
    double angle;
    SDL_RendererFlip flip;
  };
  std::vector<Draw> draws;
  // Placements are stored in rising sorting order, so copying them in sequence paints from back to
  // front.
  for (const Placement& p : scene.stage) {
    const Rect r = scene.atlas[static_cast<size_t>(p.sprite)]->TextureRect();
    const float size = 256 * p.scale;
    // Uses 100 pixels to a world unit, with the origin at the screen's centre and y turned over:
    // position (1, 2) lands at (640, 760).
    const float cx = p.position.x * 100 + kWidth / 2.0f, cy = kHeight / 2.0f - p.position.y * 100;
    // SDL wants the top left corner, hence half the size is taken off the centre. Positive SDL
    // angles turn clockwise, so the sign is reversed; the null centre passed when drawing turns
    // each sprite about its middle.
    draws.push_back({SDL_Rect{static_cast<int>(r.x), static_cast<int>(r.y), 256, 256},
                     SDL_FRect{cx - size / 2, cy - size / 2, size, size}, -p.angle,
                     p.mirrored ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE});
  }
  for (auto _ : state) {
    SDL_SetRenderDrawColor(target.renderer, 48, 77, 120, 255);
    SDL_RenderClear(target.renderer);
    for (const Draw& d : draws) SDL_RenderCopyExF(target.renderer, page, &d.src, &d.dst, d.angle, nullptr, d.flip);
    target.Finish();
  }
  state.counters["sprites"] = kSprites;
}

BENCHMARK_CAPTURE(SceneRendererFrame, software, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RawSdlFrame, software, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SceneRendererFrame, accelerated, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RawSdlFrame, accelerated, true)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace meow

BENCHMARK_MAIN();
