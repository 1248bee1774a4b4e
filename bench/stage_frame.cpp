// One drawn frame of the main screen over the fullest stage (FullStage.h)
// against a raw SDL loop that draws the very same quads: the geometry and
// clip calls of one engine frame are recorded (the program is linked with
// SDL_RenderGeometry and SDL_RenderSetClipRect wrapped) and replayed with
// nothing else around them. The engine's own share is also measured with
// the drawing calls left out. Software renderer always; an accelerated one
// when a display offers it (xvfb-run gives Mesa's).
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <optional>
#include <vector>

#include "FullStage.h"
#include "RenderTarget.h"
#include "engine/platform/SceneRenderer.h"

namespace {

using namespace meow;
using meow::bench::FullStage;
using meow::bench::kHeight;
using meow::bench::kWidth;

struct DrawCall {
  SDL_Texture* texture = nullptr;
  std::vector<SDL_Vertex> vertices;
  std::vector<int> indices;
  std::optional<SDL_Rect> clip;  // a clip change instead of geometry
  bool clipOff = false;
};

enum class Mode { Forward, Record, Skip };
Mode mode = Mode::Forward;
std::vector<DrawCall> recorded;
int geometryCalls = 0;

}  // namespace

extern "C" {
int __real_SDL_RenderGeometry(SDL_Renderer*, SDL_Texture*, const SDL_Vertex*, int, const int*, int);
int __real_SDL_RenderSetClipRect(SDL_Renderer*, const SDL_Rect*);

int __wrap_SDL_RenderGeometry(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Vertex* vertices,
                              int numVertices, const int* indices, int numIndices) {
  ++geometryCalls;
  if (mode == Mode::Record) {
    DrawCall call;
    call.texture = texture;
    call.vertices.assign(vertices, vertices + numVertices);
    if (indices) call.indices.assign(indices, indices + numIndices);
    recorded.push_back(std::move(call));
  }
  if (mode == Mode::Skip) return 0;
  return __real_SDL_RenderGeometry(renderer, texture, vertices, numVertices, indices, numIndices);
}

int __wrap_SDL_RenderSetClipRect(SDL_Renderer* renderer, const SDL_Rect* rect) {
  if (mode == Mode::Record) {
    DrawCall call;
    if (rect) call.clip = *rect;
    else call.clipOff = true;
    recorded.push_back(std::move(call));
  }
  if (mode == Mode::Skip) return 0;
  return __real_SDL_RenderSetClipRect(renderer, rect);
}
}

namespace {

// The full stage with an object selected (its tool frame shown), drawn by
// the engine.
struct DrawnStage {
  FullStage stage{0, "stage-frame"};
  bench::RenderTarget target;
  std::optional<SceneRenderer> renderer;

  explicit DrawnStage(bool accelerated) : target(accelerated, kWidth, kHeight) {
    if (!stage.ok || !target.renderer) return;
    renderer.emplace(target.renderer);
    if (Friend* placed = stage.Placed(7)) stage.Manager().Select(*placed);
    stage.Frame();
    Draw();  // textures uploaded, glyphs laid out
  }
  void Draw() {
    renderer->DrawFrame(kWidth, kHeight);
    target.Finish();
  }
  bool Ready(benchmark::State& state) {
    if (!stage.Ready(state)) return false;
    if (!renderer) state.SkipWithError("no renderer of this kind here");
    return renderer.has_value();
  }
};

void BM_DrawnFrame(benchmark::State& state, bool accelerated) {
  DrawnStage drawn(accelerated);
  if (!drawn.Ready(state)) return;
  mode = Mode::Forward;
  geometryCalls = 0;
  for (auto _ : state) drawn.Draw();
  state.counters["draw_calls"] = static_cast<double>(geometryCalls) / static_cast<double>(state.iterations());
}

// The engine's work of a frame without the drawing itself.
void BM_DrawnFrameEngineShare(benchmark::State& state) {
  DrawnStage drawn(false);
  if (!drawn.Ready(state)) return;
  mode = Mode::Skip;
  for (auto _ : state) drawn.renderer->DrawFrame(kWidth, kHeight);
  mode = Mode::Forward;
}

void BM_RawSdlSameQuads(benchmark::State& state, bool accelerated) {
  DrawnStage drawn(accelerated);
  if (!drawn.Ready(state)) return;
  recorded.clear();
  mode = Mode::Record;
  drawn.renderer->DrawFrame(kWidth, kHeight);
  mode = Mode::Forward;
  SDL_Renderer* sdl = drawn.target.renderer;
  size_t quads = 0;
  for (const DrawCall& call : recorded) quads += call.vertices.size() / 4;
  for (auto _ : state) {
    SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
    SDL_RenderClear(sdl);
    for (const DrawCall& call : recorded) {
      if (call.clip || call.clipOff) {
        __real_SDL_RenderSetClipRect(sdl, call.clip ? &*call.clip : nullptr);
        continue;
      }
      __real_SDL_RenderGeometry(sdl, call.texture, call.vertices.data(), static_cast<int>(call.vertices.size()),
                                call.indices.empty() ? nullptr : call.indices.data(),
                                static_cast<int>(call.indices.size()));
    }
    drawn.target.Finish();
  }
  state.counters["quads"] = static_cast<double>(quads);
  state.counters["calls"] = static_cast<double>(recorded.size());
}

BENCHMARK_CAPTURE(BM_DrawnFrame, software, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RawSdlSameQuads, software, false)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawnFrameEngineShare)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DrawnFrame, accelerated, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RawSdlSameQuads, accelerated, true)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
