// The fullest stage (a background, 10 cats of 25 parts, 70 placed items) drawn
// from the packaged sprite pages: draw calls, heap allocations and time per
// frame through the engine, against the same quads from one texture in one
// call, on the software renderer and an accelerated one when a display
// offers it. Two placements: cats first then items, and cats and items mixed.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "RenderTarget.h"
#include "engine/base/Paths.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Resources.h"
#include "engine/platform/SceneRenderer.h"
#include "engine/platform/TextureCache.h"
#include "engine/world/Camera.h"
#include "engine/world/SortingGroup.h"
#include "engine/world/SpriteRenderer.h"


namespace meow {
namespace {

// Builds a scene of 321 sprites once, then times two ways of putting it on a render target.
// FullestStage fills the scene and keeps a list of its sprite renderers. EngineFrame advances and
// draws that scene afresh in every iteration, while OneTextureOneCall reads the list once, turns
// it into vertices and submits the same arrays each time. Both build the stage before the render
// target and give up when the target has no renderer.
constexpr int kWidth = 1080;
constexpr int kHeight = 1920;
constexpr int kCats = 10;
constexpr int kPartsPerCat = 25;
constexpr int kItems = 70;

// Gives paths relative to the resource root, with forward slashes and no extension, the form
// LoadSprite is called with below: root/Sprites/Object1/a.png becomes Sprites/Object1/a.
// Subfolders are included, and a missing folder throws from the iterator.
std::vector<std::string> SpritePaths(const std::string& folder) {
  std::vector<std::string> paths;
  const auto root = Resources::Root();
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root / folder)) {
    if (entry.path().extension() != ".png") continue;
    const auto rel = std::filesystem::relative(entry.path(), root);
    paths.push_back((rel.parent_path() / rel.stem()).generic_string());
  }
  // Directory iteration has no specified order. Sorting ties each index to the same sprite, so the
  // fixed random seed picks the same pictures on every run.
  std::sort(paths.begin(), paths.end());
  return paths;
}

struct FullestStage {
  Engine engine;
  // Not owned: the pointers belong to objects of the loaded scene. They stand in creation order,
  // the background first.
  std::vector<SpriteRenderer*> drawn;

  // The scene callback captures this and fills drawn, so the stage must outlive any loading of the
  // scene and must not be moved.
  explicit FullestStage(bool mixed) {
    Paths::SetAssetsPath(std::filesystem::path(MEOW_BINARY_DIR) / "assets");
    Input::SetScreenSize({kWidth, kHeight});
    SceneManager::RegisterScene("Stage", [this, mixed](Scene&) {
      GameObject* cam = GameObject::Create("Main Camera");
      cam->GetTransform()->SetLocalPosition({0, 0, -10});
      cam->AddComponent<Camera>();
      const auto parts = SpritePaths("Sprites/Parts1920");
      std::vector<std::string> items = SpritePaths("Sprites/Object1");
      for (const char* folder : {"Sprites/Object2", "Sprites/Animal"}) {
        auto more = SpritePaths(folder);
        items.insert(items.end(), more.begin(), more.end());
      }
      std::mt19937 random(11);
      std::uniform_real_distribution<float> x(-4, 4), y(-7, 7);
      int order = 0;
      // The position is local to the parent. Everything placed goes through here, which keeps
      // drawn complete for the one-call case.
      const auto place = [&](const std::string& path, Transform* parent, Vec3 at, int sortingOrder) {
        GameObject* o = GameObject::Create("Part", parent);
        o->GetTransform()->SetLocalPosition(at);
        auto* r = o->AddComponent<SpriteRenderer>();
        r->sprite = Resources::LoadSprite(path);
        r->sortingOrder = sortingOrder;
        drawn.push_back(r);
      };
      place("Sprites/Background/1", nullptr, {0, 0, 0}, -1);
      const auto cat = [&]() {
        GameObject* holder = GameObject::Create("Cat");
        // The counter rises before use, so the first cat or item lies at z -0.01 and the eightieth
        // at -0.8, each a little nearer the camera at -10. Depth and sorting order thus agree.
        holder->GetTransform()->SetLocalPosition({x(random), y(random), -0.01f * static_cast<float>(++order)});
        holder->GetTransform()->SetLocalScale({0.5f, 0.5f, 1});
        // Parts are numbered 0 to 24 inside their cat, which overlaps the 1 to 80 shared by cats
        // and items. The cat's place among the others is therefore set on its group.
        holder->AddComponent<SortingGroup>()->sortingOrder = order;
        for (int p = 0; p < kPartsPerCat; ++p) {
          // Picks may repeat. The folder must hold at least one PNG, since a remainder by zero is
          // undefined; the same goes for the items.
          place(parts[static_cast<size_t>(random() % parts.size())], holder->GetTransform(), {0, 0, 0}, p);
        }
      };
      const auto item = [&]() {
        ++order;
        place(items[static_cast<size_t>(random() % items.size())], nullptr,
              {x(random), y(random), -0.01f * static_cast<float>(order)}, order);
      };
      for (int i = 0, c = 0, it = 0; i < kCats + kItems; ++i) {
        // Mixed placement gives one cat and then seven items, ten times over: cats fall on i = 0,
        // 8, up to 72, and the last items on 73 to 79. Once the items run out, the second
        // condition hands the remaining turns to cats, so changed counts still add up.
        const bool catTurn = mixed ? (i % 8 == 0 && c < kCats) || it >= kItems : c < kCats;
        if (catTurn) {
          cat();
          ++c;
        } else {
          item();
          ++it;
        }
      }
      return true;
    });
    SceneManager::LoadSceneImmediate("Stage");
    // One step here keeps the first frame's work out of the measured loops.
    engine.Step(1.0 / 60);
  }
};

using bench::RenderTarget;

// SkipWithError only marks the run and does not leave the benchmark function, so callers must
// return when this gives true.
bool Skipped(benchmark::State& state, const RenderTarget& target) {
  if (target.renderer) return false;
  state.SkipWithError("no renderer of this kind here");
  return true;
}

void EngineFrame(benchmark::State& state, bool accelerated, bool mixed) {
  FullestStage stage(mixed);
  RenderTarget target(accelerated, kWidth, kHeight);
  if (Skipped(state, target)) return;
  SceneRenderer renderer(target.renderer);
  renderer.DrawFrame(kWidth, kHeight);  // uploads
  long allocated = 0;
  for (auto _ : state) {
    // Resetting before each frame makes the quads and draw calls read after the loop those of the
    // last frame, not a sum over all iterations.
    renderer.Batch().ResetCounters();
    const long before = bench::allocations.load();
    stage.engine.Step(1.0 / 60);
    renderer.DrawFrame(kWidth, kHeight);
    // The count covers the step and the drawing but not Finish, whereas the measured time includes
    // Finish too.
    allocated += bench::allocations.load() - before;
    target.Finish();
  }
  state.counters["quads"] = renderer.Batch().Quads();
  state.counters["drawCalls"] = renderer.Batch().DrawCalls();
  state.counters["allocsPerFrame"] = static_cast<double>(allocated) / static_cast<double>(state.iterations());
}

// The same quads (every sprite as an axis-aligned quad, the same size on
// screen and on the page) from one page in one SDL_RenderGeometry call.
void OneTextureOneCall(benchmark::State& state, bool accelerated, bool mixed) {
  FullestStage stage(mixed);
  RenderTarget target(accelerated, kWidth, kHeight);
  if (Skipped(state, target)) return;
  TextureCache cache(target.renderer);
  // The page of the last placed sprite stands in for every page.
  const auto page = stage.drawn.back()->sprite->GetTexture();
  SDL_Texture* texture = cache.Get(page);
  std::vector<SDL_Vertex> vertices;
  std::vector<int> indices;
  const Camera& camera = *Camera::AllCameras().front();
  for (SpriteRenderer* r : stage.drawn) {
    const Rect local = r->LocalRect();
    const Matrix m = r->GetTransform()->LocalToWorld();
    // The rectangle's place on its own page, mapped onto the one texture.
    const Rect uv = r->sprite->TextureRect();
    const auto& own = r->sprite->GetTexture();
    // Dividing by the sprite's own page size gives fractions that fit any texture: x 512 on a page
    // 2048 wide becomes 0.25, a quarter of the way across the shared one.
    const float u0 = uv.x / own->Width(), u1 = (uv.x + uv.width) / own->Width();
    const float v0 = uv.y / own->Height(), v1 = (uv.y + uv.height) / own->Height();
    // Corners run upper left, upper right, lower right, lower left, with y pointing up. The
    // texture coordinates follow the same order, but v grows down the page, so v0 goes with the
    // upper edge.
    const Vec3 corners[4] = {{local.x, local.y + local.height, 0}, {local.x + local.width, local.y + local.height, 0},
                             {local.x + local.width, local.y, 0}, {local.x, local.y, 0}};
    const SDL_FPoint uvs[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
    const int base = static_cast<int>(vertices.size());
    for (int i = 0; i < 4; ++i) {
      const Vec3 s = camera.WorldToScreenPoint(m.MultiplyPoint(corners[i]));
      // Screen points count y from the bottom and SDL counts it from the top, so y 1900 becomes
      // 20. White vertices leave the texture's colours unchanged.
      vertices.push_back({{s.x, kHeight - s.y}, {255, 255, 255, 255}, uvs[i]});
    }
    // Two triangles share the diagonal from corner 0 to corner 2. For the second sprite base is 4,
    // giving 4, 5, 6 and 4, 6, 7.
    for (int i : {0, 1, 2, 0, 2, 3}) indices.push_back(base + i);
  }
  for (auto _ : state) {
    SDL_SetRenderDrawColor(target.renderer, 0, 0, 0, 255);
    SDL_RenderClear(target.renderer);
    SDL_RenderGeometry(target.renderer, texture, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                       static_cast<int>(indices.size()));
    target.Finish();
  }
  state.counters["quads"] = static_cast<double>(stage.drawn.size());
}

// The two flags are accelerated, then mixed.
BENCHMARK_CAPTURE(EngineFrame, software_grouped, false, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(EngineFrame, software_mixed, false, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(OneTextureOneCall, software, false, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(EngineFrame, accelerated_grouped, true, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(EngineFrame, accelerated_mixed, true, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(OneTextureOneCall, accelerated, true, false)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace meow

BENCHMARK_MAIN();
