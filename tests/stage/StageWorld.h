#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "data/XMLManager.h"
#include "engine/core/Engine.h"
#include "engine/platform/PixelBuffer.h"
#include "stage/Friend.h"
#include "stage/InMainManager.h"
#include "stage/MainCanvas.h"
#include "support/TempDir.h"

namespace meow::test {

// The main screen on the packaged catalog, layouts and art, over a fresh data
// folder started like the game does: the data store, the game state and the
// UI atlases. Frames are stepped by hand; the pointer is put on world points.
class StageWorld {
 public:
  StageWorld();
  ~StageWorld();
  // False when the packaged assets are not built (the test skips).
  bool Ready() const { return ready_; }

  // Stores `count` made characters (copies of the making record).
  void MakeCharacters(int count);
  // Stores one made character wearing the defaults and `parts` (item codes).
  void MakeCharacter(const std::vector<std::string>& parts);
  // Opens "MainScene" and runs its first frames.
  void OpenStage();
  // Stores one made character, opens the stage, places it and sets background 3: the stage the capture
  // tests take pictures of.
  void OpenStageWithCatOnBackground();
  void Frames(int count);

  InMainManager& Manager() const { return *InMainManager::Instance; }
  MainCanvas& Canvas() const { return *InMainManager::Instance->mainCanvas; }
  XMLManager& Store() const { return *store_; }
  // The placed object with that transform number, or null.
  Friend* Placed(int trSeq) const;
  GameObject* Find(const std::string& path) const;
  // Presses the button at `path` (a tab, a list entry, an alert button).
  void Press(const std::string& path);
  void OpenTab(const std::string& kind);
  void AnswerYes();

  // Pointer gestures on world points (through the stage camera).
  void PointerDown(Vec2 world);
  void PointerMove(Vec2 world);
  void PointerUp();
  void Tap(Vec2 world);
  // The world centre of a handle of the object's tool frame.
  Vec2 HandleCentre(int trSeq, const std::string& handle) const;

  // The scene data file as saved now.
  pugi::xml_document SavedStage() const;
  // The "TR" records of one stage group in the file.
  std::vector<pugi::xml_node> Records(const pugi::xml_document& doc, int group) const;
  uint64_t StageWrites() const;
  // The scene data file once every queued save is in it.
  std::filesystem::path StageFile() const;
  // The toast's text (empty when none was shown).
  std::string ToastText() const;
  // Renders the screen into a PNG under <build>/stage-captures; returns the picture.
  PixelBuffer Capture(const std::string& name);

 private:
  Vec2 ToScreen(Vec2 world) const;
  TempDir tempDir_{"meow-stage"};
  Engine engine_;
  XMLManager* store_ = nullptr;
  bool ready_ = false;
  Vec2 pointer_;
};

}  // namespace meow::test
