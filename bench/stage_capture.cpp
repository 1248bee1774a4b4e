// One capture of the stage end to end (the stage camera rendered off-screen,
// read back, PNG encoded and written into a gallery album), with and without
// the fullest stage's fragment embedded, against the PNG encode alone.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/layout/EngineSystems.h"
#include "engine/platform/HeadlessSurface.h"
#include "engine/platform/PngCodec.h"
#include "engine/platform/SceneRenderer.h"
#include "engine/world/Camera.h"
#include "engine/world/SpriteRenderer.h"
#include "services/DesktopGallery.h"
#include "stage/StageCapture.h"

namespace meow {
namespace {

namespace fs = std::filesystem;

// Times how long a picture of a small scene takes to become a stored PNG, and how much of that is
// encoding. Stage sets up an engine, an off-screen surface and a camera for both benchmarks. The
// end-to-end one renders, stores and deletes a file in each iteration, while the other renders
// once and encodes that same picture repeatedly. Their arguments choose three or four channels
// and, for the first, whether a text fragment goes along.
constexpr int kWidth = 1080;
constexpr int kHeight = 1920;

// A camera over a background and sixty 256-pixel sprites.
struct Stage {
  Engine engine;
  // The surface must stay declared before the renderer, whose initialiser takes the SDL renderer
  // from it. Destruction then runs the other way round, renderer first.
  HeadlessSurface surface{kWidth, kHeight};
  SceneRenderer renderer{surface.Renderer()};
  Camera* camera = nullptr;

  Stage() {
    // A static local is initialised once per process, so the sink is removed by the first stage
    // only and later ones do not repeat the call.
    static bool quiet = (Log::RemoveSink(0), true);
    (void)quiet;
    EngineSystems::Install(engine);
    Input::SetScreenSize({kWidth, kHeight});
    renderer.MakeCurrent();
    GameObject* eye = GameObject::Create("Main Camera");
    eye->GetTransform()->SetLocalPosition({0, 0, -10});
    camera = eye->AddComponent<Camera>();
    camera->clearColor = Color(0.968f, 0.945f, 0.905f, 1);
    std::vector<uint8_t> px(256 * 256 * 4);
    for (size_t i = 0; i < px.size(); i += 4) {
      // A row is 1024 bytes, so i / 1024 is the row and i / 4 % 256 the column. Byte 5000 is row
      // 4, column 226, which lies past column 199 and is therefore transparent.
      px[i] = static_cast<uint8_t>(i / 1024);
      px[i + 1] = static_cast<uint8_t>(i / 4 % 256);
      px[i + 2] = 120;
      px[i + 3] = (i / 4 % 256) < 200 ? 255 : 0;
    }
    auto texture = std::make_shared<Texture>("bench", 256, 256, std::move(px));
    auto sprite = std::make_shared<Sprite>("bench", texture, Rect{0, 0, 256, 256});
    for (int i = 0; i < 60; ++i) {
      GameObject* object = GameObject::Create("Sprite" + std::to_string(i));
      // Six columns by ten rows, x from -4 to 4 and y from -8 to 7.3. Sprite 13 is in column 1 of
      // row 2, at (-2.4, -4.6).
      object->GetTransform()->SetLocalPosition({static_cast<float>(i % 6) * 1.6f - 4, static_cast<float>(i / 6) * 1.7f - 8, 0});
      object->AddComponent<SpriteRenderer>()->sprite = sprite;
    }
    engine.Step(1.0 / 60);
  }
};

// A fragment as large as the fullest stage's: ten cats of twelve parts and
// ninety placed records.
std::string FullestFragment() {
  std::string text = "<MAIN>";
  for (int g = 0; g < 7; ++g) {
    text += "<ITEM_GROUP group_seq=\"" + std::to_string(g) + "\"><TR_CHAR>";
    // Group 1 gets a single record and the other six get 15 each, 91 in all.
    for (int i = 0; i < (g == 1 ? 1 : 15); ++i) {
      text += "<TR tr_seq=\"" + std::to_string(i) + "\" used_seq=\"" + std::to_string(i % 10) +
              "\" position_x=\"" + std::to_string(i * 37.25) + "\" position_y=\"-12.5\" scale=\"1.25\" tr_order=\"" +
              std::to_string(i) + "\" is_reversed=\"False\"/>";
    }
    text += "</TR_CHAR>";
    // The group test sits in the loop condition, so only group 0 gets the ten cats.
    for (int w = 0; g == 0 && w < 10; ++w) {
      text += "<WEAR wear_seq=\"" + std::to_string(w) + "\" wear_name=\"cat\">";
      // Part 3 of cat 2 becomes 013102, from 10100 + 3000 + 2 behind a leading zero.
      for (int p = 0; p < 12; ++p) text += "<PART item_seq=\"0" + std::to_string(10100 + p * 1000 + w) + "\"/>";
      text += "</WEAR>";
    }
    text += "</ITEM_GROUP>";
  }
  return text + "</MAIN>";
}

void BM_CaptureEndToEnd(benchmark::State& state) {
  Stage stage;
  const int channels = static_cast<int>(state.range(0));
  const std::string fragment = state.range(1) ? FullestFragment() : std::string();
  const fs::path root = fs::temp_directory_path() / "meow-bench-capture";
  // Clears what an interrupted earlier run may have left behind.
  fs::remove_all(root);
  DesktopGallery gallery(root);
  for (auto _ : state) {
    auto picture = StageCapture::Render(*stage.camera, kWidth, kHeight, channels);
    if (!picture) state.SkipWithError("render failed");
    const auto saved = StageCapture::Store(gallery, "Meowdrobe", "20261224203015.png", *picture, fragment);
    if (saved.outcome != Gallery::Outcome::Saved) state.SkipWithError("write failed");
    // Every iteration saves under the same name, so the file is removed, untimed, before the next
    // save.
    state.PauseTiming();
    fs::remove(saved.path);
    state.ResumeTiming();
  }
  fs::remove_all(root);
}

void BM_EncodeOnly(benchmark::State& state) {
  Stage stage;
  const int channels = static_cast<int>(state.range(0));
  // Rendered before the loop, so only the encoder is timed.
  const auto picture = StageCapture::Render(*stage.camera, kWidth, kHeight, channels);
  if (!picture) {
    state.SkipWithError("render failed");
    return;
  }
  size_t bytes = 0;
  for (auto _ : state) {
    auto png = PngCodec::Encode(*picture);
    if (!png) state.SkipWithError("encode failed");
    bytes = png ? png->size() : 0;
  }
  state.counters["png_kb"] = static_cast<double>(bytes) / 1024.0;
}

}  // namespace
}  // namespace meow

// The product gives four runs. Real time counts waiting on the disk, which CPU time would leave
// out.
BENCHMARK(meow::BM_CaptureEndToEnd)
    ->ArgsProduct({{3, 4}, {0, 1}})
    ->ArgNames({"channels", "stage"})
    ->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(meow::BM_EncodeOnly)->Arg(3)->Arg(4)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
