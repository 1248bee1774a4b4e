/*
 * Carries a run from parsed options to exit code. Folders come first, since the log, preferences
 * and default scene depend on them; then any script is parsed, before the engine and window are
 * created. A window loop or a headless loop then drives the same engine, stepped by a scenario
 * runner or until the loop ends. Setup failures return 2, and a script that fails to parse or run
 * returns 1.
 */
#include "app/App.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <iostream>
#include <memory>

#include "app/DemoScene.h"
#include "audio/AudioComponents.h"
#include "engine/base/Application.h"
#include "engine/base/AtomicFile.h"
#include "engine/base/Log.h"
#include "engine/base/Paths.h"
#include "engine/base/Preferences.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/SceneManager.h"
#include "engine/layout/EngineSystems.h"
#include "engine/platform/AudioDevice.h"
#include "engine/platform/FontLocator.h"
#include "engine/platform/HeadlessLoop.h"
#include "engine/platform/Resources.h"
#include "app/scenario/Scenario.h"
#include "app/scenario/ScenarioRunner.h"
#include "engine/platform/Window.h"
#include "engine/platform/WindowLoop.h"
#include "game/GameComponents.h"
#include "maker/MakerComponents.h"
#include "services/Clock.h"
#include "services/DesktopGallery.h"
#include "stage/StageComponents.h"
#include "ui/UiKitComponents.h"

#ifndef MEOW_DEFAULT_ASSETS_DIR
// Used when the build defines no folder. It is relative, so it is looked up from the working
// directory.
#define MEOW_DEFAULT_ASSETS_DIR "assets"
#endif

namespace meow {
namespace {

namespace fs = std::filesystem;

// Headless runs stay silent (and so deterministic) unless a device is asked for.
bool WantAudioDevice(bool headless) {
  if (!headless) return true;
  // Only the presence of either variable counts, so even an empty value asks for a device.
  return std::getenv("ALSOFT_DRIVERS") != nullptr || std::getenv("MEOW_AUDIO_DEVICE") != nullptr;
}

// Moves a pinned clock on with game time, whole seconds at a time.
class ClockFollower {
 public:
  // The fraction is carried over so that no time is lost: 0.75 pending plus 0.5 makes 1.25, which
  // advances the clock by 1 and keeps 0.25.
  void Add(double seconds) {
    pending_ += seconds;
    if (pending_ < 1) return;
    const auto whole = static_cast<int64_t>(pending_);
    pending_ -= static_cast<double>(whole);
    Clock::Advance(whole);
  }

 private:
  double pending_ = 0;
};

// The game's first screen once its layout is packaged, else the demo.
std::string DefaultScene() {
  // The error code form makes an unreadable path count as absent instead of throwing. The result
  // depends on the assets path, so PrepareFolders has to run first.
  std::error_code ec;
  if (fs::is_regular_file(Paths::AssetsPath() / "scenes/IntroScene.xml", ec)) return "IntroScene";
  return std::string(DemoScene::kName);
}

// For start-up measurements: the wall clock when the first frame was shown.
void ReportFirstFrameAndQuit() {
  // Wall clock time can be compared with a start time taken by another process, and endl flushes
  // the line before the program quits.
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  std::cout << "first_frame_epoch_ns " << std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()
            << std::endl;
  Application::Quit();
}

}  // namespace

bool App::PrepareFolders() {
  std::error_code ec;
  // The demo never touches the player's own saves.
  if (options_.demo && !options_.dataDir) {
    // Each demo without a data folder reuses this temporary folder and empties it first. With
    // --data-dir the demo uses that folder and empties it only under --fresh.
    options_.dataDir = fs::temp_directory_path() / "meowdrobe-demo-data";
    options_.fresh = true;
  }
  if (options_.dataDir) {
    // Made absolute so that a later change of working directory cannot move the saves.
    const fs::path data = fs::absolute(*options_.dataDir, ec);
    if (options_.fresh) {
      // Removes what is inside but not the folder itself. If the folder does not exist, the
      // iterator is at its end and the loop does nothing.
      for (const auto& entry : fs::directory_iterator(data, ec)) fs::remove_all(entry.path(), ec);
    }
    fs::create_directories(data, ec);
    // Errors from creating the folder are not looked at; whether it exists now decides.
    if (!fs::is_directory(data)) {
      Log::Error("Cannot use the data folder " + data.string());
      return false;
    }
    Paths::SetPersistentDataPath(data);
  }
  if (options_.assetsDir) {
    Paths::SetAssetsPath(fs::absolute(*options_.assetsDir, ec));
  } else if (fs::is_directory(MEOW_DEFAULT_ASSETS_DIR, ec)) {
    // Reached only without --assets-dir. If this folder is absent too, the path that Paths already
    // holds stays in force.
    Paths::SetAssetsPath(MEOW_DEFAULT_ASSETS_DIR);
  }
  if (options_.picturesDir) Gallery::Use(std::make_shared<DesktopGallery>(fs::absolute(*options_.picturesDir, ec)));
  return true;
}

int App::Run() {
  // Finding a font reads fontconfig's setup; it runs while the display is looked for.
  std::future<bool> fontFound =
      std::async(std::launch::async, [] { return FontLocator::ForLanguage("English").has_value(); });
  // Without a display and without a script there is nothing to show: play the demo.
  if (!options_.headless && !options_.script && !options_.demo && !Window::DisplayAvailable()) {
    // Both flags must change before PrepareFolders, which picks the temporary data folder from
    // demo.
    std::cout << "No display: running the built-in demo headless\n";
    options_.headless = true;
    options_.demo = true;
  }
  Log::SetConsoleLevel(options_.verbose ? LogLevel::Info : LogLevel::Warning);
  if (!PrepareFolders()) return 2;
  // Comes after PrepareFolders because DefaultScene looks in the assets folder.
  const std::string scene = options_.scene.empty() ? DefaultScene() : options_.scene;
  // Every line, debug lines included, for bug reports.
  logFile_ = LogFile::Open(Paths::PersistentDataPath() / "meowdrobe.log");
  // Without a font every text would be invisible.
  if (!fontFound.get()) {
    std::cerr << "meowdrobe: no font found, so no text could be shown; install the fonts the game uses "
                 "(fonts-dejavu-core and fonts-noto-cjk, as scripts/setup.sh does)\n";
    return 2;
  }
  // The player's settings from earlier runs, before any scene reads them.
  Preferences::Load();
  if (options_.now) Clock::SetNow(*options_.now);

  // Stays empty for normal play, and that is how the end of Run chooses between script and free
  // running.
  std::optional<std::vector<ScenarioAction>> actions;
  const std::string scriptName = options_.script ? options_.script->string() : "demo";
  if (options_.script || options_.demo) {
    std::string source;
    // A script wins over the built-in demo when both are given, but demo still decides the data
    // folder and where pictures go.
    if (options_.script) {
      auto text = AtomicFile::ReadAll(*options_.script);
      if (!text) {
        std::cerr << "meowdrobe: cannot read script " << options_.script->string() << "\n";
        return 2;
      }
      source = std::move(*text);
    } else {
      const std::string first = DefaultScene();
      // The demo script gets an empty name when the demo scene is itself the first scene.
      source = DemoScene::Script(first == DemoScene::kName ? std::string() : first);
    }
    std::string error;
    actions = Scenario::Parse(source, error);
    if (!actions) {
      std::cerr << "meowdrobe: " << scriptName << ": " << error << "\n";
      return 1;
    }
  }

  // Declared before the window and the loop so that it is destroyed after them on every return
  // path; the loop works on both.
  Engine engine;
  EngineSystems::Install(engine);
  RegisterUiKitComponents();
  RegisterAudioComponents();
  RegisterGameComponents();
  RegisterMakerComponents();
  RegisterStageComponents();
  DemoScene::Register();

  std::unique_ptr<Window> window;
  if (!options_.headless) {
    Window::Options windowOptions;
    windowOptions.software = options_.software;
    window = Window::Create(windowOptions);
    // A failed window is not fatal, except for --first-frame-exit, which would have no presented
    // frame to report.
    if (!window) Log::Warning("No window could be opened; running headless");
  }
  if (options_.firstFrameExit && !window) {
    std::cerr << "meowdrobe: --first-frame-exit needs a window\n";
    return 2;
  }
  std::unique_ptr<GameLoop> loop;
  if (window) {
    auto windowLoop = std::make_unique<WindowLoop>(engine, *window);
    if (options_.firstFrameExit) windowLoop->onFirstPresent = ReportFirstFrameAndQuit;
    loop = std::move(windowLoop);
  } else {
    loop = std::make_unique<HeadlessLoop>(engine);
  }

  // Asks the loop and not the option, so a run that fell back from a failed window also counts as
  // headless.
  AudioDevice::Open(WantAudioDevice(loop->Headless()));
  ClockFollower clock;
  // The lambda refers to the local clock, so the loop may be stepped only while Run is active.
  // Without --now nothing is advanced here.
  if (options_.now) loop->onFrame = [&clock](double seconds) { clock.Add(seconds); };

  // Queued before the scene opens, so the picture is already waiting when its first frame runs.
  if (options_.picture) Input::QueueOpenedFile(options_.picture->string());
  if (!SceneManager::LoadSceneImmediate(scene)) {
    std::cerr << "meowdrobe: cannot open scene '" << scene << "'\n";
    return 2;
  }

  int code = 0;
  if (actions) {
    ScenarioRunner runner(*loop);
    // Next to the demo's data, never into the checkout.
    if (options_.demo) runner.captureRoot = Paths::PersistentDataPath() / "demo-pictures";
    // A scripted run ends with its last action or first failure and does not go on to free play.
    // Captures made before a failure are still listed for the demo.
    if (!runner.Run(*actions)) {
      std::cerr << "meowdrobe: " << scriptName << ": " << runner.Error() << "\n";
      code = 1;
    }
    if (options_.demo) {
      for (const auto& file : runner.Captures()) std::cout << "Demo picture: " << file.string() << "\n";
    }
  } else {
    while (loop->Step()) {
    }
  }
  // Released before the audio device is closed and while the window and engine still exist.
  loop.reset();
  AudioDevice::Close();
  return code;
}

}  // namespace meow
