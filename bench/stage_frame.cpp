// One drawn frame of the main screen over the fullest stage (FullStage.h)
// against raw SDL drawing the very same quads: the geometry and clip calls
// of one engine frame are recorded (the program is linked with
// SDL_RenderGeometry and SDL_RenderSetClipRect wrapped) and replayed with
// nothing else around them, call by call and also all in one call from one
// texture, in alternation with the engine's frames. The engine's own share is
// also measured with the drawing calls left out, and the heap allocations of
// a whole steady frame (step and draw). Software renderer always; an
// accelerated one when a display offers it (xvfb-run gives Mesa's).
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <optional>
#include <vector>

#include "AllocationCounter.h"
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
  FullStage stage;
  bench::RenderTarget target;
  std::optional<SceneRenderer> renderer;

  explicit DrawnStage(bool accelerated, bool owned = true)
      : stage(0, "stage-frame", owned), target(accelerated, kWidth, kHeight) {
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

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0 : values[values.size() / 2];
}

// Replays the recorded calls of one frame with the renderer's own functions.
void Replay(SDL_Renderer* sdl, const std::vector<DrawCall>& calls) {
  SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
  SDL_RenderClear(sdl);
  for (const DrawCall& call : calls) {
    if (call.clip || call.clipOff) {
      __real_SDL_RenderSetClipRect(sdl, call.clip ? &*call.clip : nullptr);
      continue;
    }
    __real_SDL_RenderGeometry(sdl, call.texture, call.vertices.data(), static_cast<int>(call.vertices.size()),
                              call.indices.empty() ? nullptr : call.indices.data(),
                              static_cast<int>(call.indices.size()));
  }
}

// The recorded quads in one call from one texture (the one most of them use).
struct OneCall {
  SDL_Texture* texture = nullptr;
  std::vector<SDL_Vertex> vertices;
  std::vector<int> indices;

  explicit OneCall(const std::vector<DrawCall>& calls) {
    std::map<SDL_Texture*, size_t> uses;
    for (const DrawCall& call : calls) {
      if (call.clip || call.clipOff) continue;
      uses[call.texture] += call.vertices.size();
      const int base = static_cast<int>(vertices.size());
      vertices.insert(vertices.end(), call.vertices.begin(), call.vertices.end());
      for (int i : call.indices) indices.push_back(base + i);
    }
    for (const auto& [t, n] : uses) {
      if (t && (!texture || n > uses[texture])) texture = t;
    }
  }
  void Draw(SDL_Renderer* sdl) const {
    SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
    SDL_RenderClear(sdl);
    __real_SDL_RenderGeometry(sdl, texture, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                              static_cast<int>(indices.size()));
  }
};

// Each iteration draws one engine frame (timed), then the raw replay of the
// same calls and the same quads in one call (timed apart), so all three meet
// the same machine load; the ratios are of their medians.
void BM_DrawnFrame(benchmark::State& state, bool accelerated, bool owned) {
  DrawnStage drawn(accelerated, owned);
  if (!drawn.Ready(state)) return;
  recorded.clear();
  mode = Mode::Record;
  drawn.renderer->DrawFrame(kWidth, kHeight);
  mode = Mode::Forward;
  size_t quads = 0;
  for (const DrawCall& call : recorded) quads += call.vertices.size() / 4;
  const OneCall oneCall(recorded);
  using Clock = std::chrono::steady_clock;
  const auto seconds = [](Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); };
  std::vector<double> engine, raw, one;
  geometryCalls = 0;
  for (auto _ : state) {
    const auto start = Clock::now();
    drawn.Draw();
    const double frame = seconds(start);
    state.SetIterationTime(frame);
    engine.push_back(frame);
    const int engineCalls = geometryCalls;
    const auto rawStart = Clock::now();
    Replay(drawn.target.renderer, recorded);
    drawn.target.Finish();
    raw.push_back(seconds(rawStart));
    const auto oneStart = Clock::now();
    oneCall.Draw(drawn.target.renderer);
    drawn.target.Finish();
    one.push_back(seconds(oneStart));
    geometryCalls = engineCalls;
  }
  const double engineMedian = Median(engine), rawMedian = Median(raw), oneMedian = Median(one);
  state.counters["quads"] = static_cast<double>(quads);
  state.counters["draw_calls"] = static_cast<double>(geometryCalls) / static_cast<double>(state.iterations());
  state.counters["engine_median_ms"] = engineMedian * 1e3;
  state.counters["raw_median_ms"] = rawMedian * 1e3;
  state.counters["one_call_median_ms"] = oneMedian * 1e3;
  state.counters["ratio_to_raw"] = rawMedian > 0 ? engineMedian / rawMedian : 0;
  state.counters["ratio_to_one_call"] = oneMedian > 0 ? engineMedian / oneMedian : 0;
}

// Heap allocations of whole steady frames: the engine's step (input, UI,
// updates, layout) and the drawing.
void BM_SteadyFrameAllocations(benchmark::State& state) {
  DrawnStage drawn(false);
  if (!drawn.Ready(state)) return;
  for (int i = 0; i < 5; ++i) {  // past anything the first frames still settle
    drawn.stage.Frame();
    drawn.Draw();
  }
  long allocated = 0;
  for (auto _ : state) {
    const long before = bench::allocations.load();
    drawn.stage.Frame();
    drawn.renderer->DrawFrame(kWidth, kHeight);
    allocated += bench::allocations.load() - before;
  }
  state.counters["allocs_per_frame"] = static_cast<double>(allocated) / static_cast<double>(state.iterations());
}

// The engine's work of a frame without the drawing itself.
void BM_DrawnFrameEngineShare(benchmark::State& state) {
  DrawnStage drawn(false);
  if (!drawn.Ready(state)) return;
  mode = Mode::Skip;
  for (auto _ : state) drawn.renderer->DrawFrame(kWidth, kHeight);
  mode = Mode::Forward;
}

BENCHMARK_CAPTURE(BM_DrawnFrame, software, false, true)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(15);
// The same stage with nothing owned (as a picture's stage loads): every locked object shows its mark.
BENCHMARK_CAPTURE(BM_DrawnFrame, software_not_owned, false, false)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(15);
BENCHMARK(BM_SteadyFrameAllocations)->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK_CAPTURE(BM_DrawnFrame, accelerated, true, true)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(30);
// Last: with SDL's calls skipped the shared pages it leaves behind are not
// those a game process has, and a case after it would draw from them.
BENCHMARK(BM_DrawnFrameEngineShare)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
