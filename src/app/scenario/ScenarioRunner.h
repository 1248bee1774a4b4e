#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/platform/GameLoop.h"
#include "app/scenario/Scenario.h"

namespace meow {

class GameObject;

// Plays scenario actions against a running game loop, between frames.
// Pointer actions aim at the centre of the object: its rectangle on a
// canvas (scrolled into view first), else its collider or sprite through
// the main camera. Drag offsets are in UI reference pixels (1080 x 1920),
// y up.
class ScenarioRunner {
 public:
  explicit ScenarioRunner(GameLoop& loop) : loop_(loop) {}

  // True when every action passed (or the game quit); otherwise Error()
  // names the line that failed.
  bool Run(const std::vector<ScenarioAction>& actions);
  const std::string& Error() const { return error_; }
  const std::vector<std::filesystem::path>& Captures() const { return captures_; }

  // Where relative capture files are written (default: the working directory).
  std::filesystem::path captureRoot;

 private:
  bool Execute(const ScenarioAction& action);
  bool Frames(int count);
  // Lets go of the pointer at its last place and runs the frame that sees it.
  void ReleasePointer();
  GameObject* Find(const ScenarioAction& action, bool mustBeActive);
  // As a player would: scrolls each scroll view around the object that
  // clips it until the whole object shows.
  static void ScrollIntoView(GameObject& object);
  bool ScreenPointOf(GameObject& object, Vec2& point);
  bool Fail(const ScenarioAction& action, const std::string& message);

  GameLoop& loop_;
  std::string error_;
  std::vector<std::filesystem::path> captures_;
  std::map<std::string, uint64_t> writesSeen_;  // file -> its write count at the last expect-writes
  Vec2 pointer_;
  bool pressed_ = false;
  bool ended_ = false;
};

}  // namespace meow
