// Peak resident memory of the main screen over the fullest stage (FullStage.h)
// drawn in a shown window as the game draws it: the accelerated renderer
// (xvfb-run gives Mesa's) or the software one. The peak is the whole
// process's, so run one case per process:
//   xvfb-run -a bench/stage_memory --benchmark_filter=accelerated
//   xvfb-run -a bench/stage_memory --benchmark_filter=software
// With MEOW_STAGE_DATA_OUT set, the stage's data folder is copied there (for
// bench/game_memory.sh, which plays the game itself onto that stage).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "FullStage.h"
#include "engine/platform/SceneRenderer.h"
#include "engine/platform/Window.h"

namespace {

using namespace meow;

// A "VmHWM:" / "VmRSS:" line of /proc/self/status in megabytes.
double StatusMegabytes(const std::string& key) {
  std::ifstream status("/proc/self/status");
  std::string word;
  while (status >> word) {
    if (word == key) {
      double kilobytes = 0;
      status >> kilobytes;
      return kilobytes / 1024;
    }
  }
  return 0;
}

void BM_FullStageInWindow(benchmark::State& state, bool software) {
  bench::FullStage stage(0, "stage-memory");
  if (!stage.Ready(state)) return;
  Window::Options options;
  options.software = software;
  options.vsync = false;
  auto window = Window::Create(options);
  if (!window) {
    state.SkipWithError("no window here (run it under xvfb-run)");
    return;
  }
  SceneRenderer renderer(window->Renderer());
  if (Friend* placed = stage.Placed(7)) stage.Manager().Select(*placed);
  for (auto _ : state) {
    stage.Frame();
    renderer.DrawFrame(window->Width(), window->Height());
    window->Present();
  }
  if (const char* out = std::getenv("MEOW_STAGE_DATA_OUT")) {
    std::filesystem::remove_all(out);
    std::filesystem::copy(stage.DataFolder(), out, std::filesystem::copy_options::recursive);
  }
  state.counters["peak_rss_mb"] = StatusMegabytes("VmHWM:");
  state.counters["rss_mb"] = StatusMegabytes("VmRSS:");
}

BENCHMARK_CAPTURE(BM_FullStageInWindow, accelerated, false)->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK_CAPTURE(BM_FullStageInWindow, software, true)->Unit(benchmark::kMillisecond)->Iterations(30);

}  // namespace

BENCHMARK_MAIN();
