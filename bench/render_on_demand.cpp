// Render on demand in a real window (run under a display, e.g. xvfb-run -a):
// a still stage should cost next to nothing, a moving one should draw every
// frame. Each case runs the window loop for a fixed wall time and reports
// the process's CPU share and the frames drawn per second.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <SDL.h>

#include <chrono>
#include <memory>
#include <random>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/layout/EngineSystems.h"
#include "engine/platform/Window.h"
#include "engine/platform/WindowLoop.h"
#include "engine/tween/Tween.h"
#include "engine/world/Camera.h"
#include "engine/world/SpriteRenderer.h"

namespace meow {
namespace {

// The fullest stage's counts: a background, 10 cats of 25 parts, 70 items;
// every part its own 128 x 128 texture.
constexpr int kParts = 1 + 10 * 25 + 70;

std::shared_ptr<Sprite> PartSprite(int i) {
  std::vector<uint8_t> px(128 * 128 * 4);
  for (size_t p = 0; p < px.size(); p += 4) {
    px[p] = static_cast<uint8_t>(i * 37);
    px[p + 1] = static_cast<uint8_t>(i * 91);
    px[p + 2] = static_cast<uint8_t>(p / 512);
    px[p + 3] = 255;
  }
  auto texture = std::make_shared<Texture>("part" + std::to_string(i), 128, 128, std::move(px));
  return std::make_shared<Sprite>(texture->Name(), texture, Rect{0, 0, 128, 128});
}

double CpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

struct WindowStage {
  Engine engine;
  std::unique_ptr<Window> window = Window::Create();
  std::unique_ptr<WindowLoop> loop;
  Transform* mover = nullptr;

  WindowStage() {
    if (!window) return;
    EngineSystems::Install(engine);
    loop = std::make_unique<WindowLoop>(engine, *window);
    SceneManager::RegisterScene("Stage", [this](Scene&) {
      GameObject* cam = GameObject::Create("Main Camera");
      cam->GetTransform()->SetLocalPosition({0, 0, -10});
      cam->AddComponent<Camera>();
      std::mt19937 random(7);
      std::uniform_real_distribution<float> x(-5, 5), y(-9, 9);
      for (int i = 0; i < kParts; ++i) {
        GameObject* o = GameObject::Create("Part");
        o->GetTransform()->SetLocalPosition({x(random), y(random), -0.01f * static_cast<float>(i)});
        auto* r = o->AddComponent<SpriteRenderer>();
        r->sprite = PartSprite(i);
        r->sortingOrder = i;
        mover = o->GetTransform();
      }
      return true;
    });
    SceneManager::LoadSceneImmediate("Stage");
  }

  // Runs the loop for `seconds` of wall time after a short settle.
  void Run(benchmark::State& state, double seconds) {
    for (int i = 0; i < 30; ++i) loop->Step();
    const int drawnBefore = loop->FramesDrawn();
    const double cpuBefore = CpuSeconds();
    const auto start = std::chrono::steady_clock::now();
    int steps = 0;
    double wall = 0;
    while (wall < seconds) {
      loop->Step();
      ++steps;
      wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["cpuPercent"] = 100 * (CpuSeconds() - cpuBefore) / wall;
    state.counters["drawnPerSecond"] = (loop->FramesDrawn() - drawnBefore) / wall;
    state.counters["stepsPerSecond"] = steps / wall;
  }
};

void StillStage(benchmark::State& state) {
  WindowStage stage;
  if (!stage.loop) {
    state.SkipWithError("no display");
    return;
  }
  for (auto _ : state) stage.Run(state, 10);
}

void TweenedStage(benchmark::State& state) {
  WindowStage stage;
  if (!stage.loop) {
    state.SkipWithError("no display");
    return;
  }
  for (auto _ : state) {
    Tween::LocalMove(stage.mover, {4, 8, 0}, 60);
    stage.Run(state, 3);
  }
}

BENCHMARK(StillStage)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(TweenedStage)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
}  // namespace meow

BENCHMARK_MAIN();
