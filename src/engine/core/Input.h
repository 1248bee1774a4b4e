#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/core/Math.h"

namespace meow {

// Pointer (mouse or one finger) and back key, read once per frame. Screen
// coordinates are pixels with the origin at the bottom left, y up.
class Input {
 public:
  enum class PointerAction { Down, Move, Up };
  // Editing keys: Ctrl+Z is Undo; Ctrl+Shift+Z and Ctrl+Y are Redo.
  enum class Shortcut { None, Undo, Redo };

  // Fed by the platform or a test between frames; a frame applies at most one
  // press or release, so a press and release queued together take two frames.
  static void QueuePointer(PointerAction action, Vec2 screenPosition);
  static void QueueBack();
  static void QueueShortcut(Shortcut shortcut);
  static void SetScreenSize(Vec2 pixels);

  static bool GetPointerDown();   // went down this frame
  static bool GetPointer();       // is down
  static bool GetPointerUp();     // went up this frame
  static Vec2 PointerPosition();
  static bool GetBackDown();      // back key pressed this frame
  static Shortcut GetShortcutDown();  // editing key pressed this frame, or None
  // A full-screen overlay above every scene takes the back key: while a
  // handler is installed a press calls the newest one, and GetBackDown()
  // stays false for that frame. The id removes the handler again.
  static int AddBackHandler(std::function<void()> handler);
  static void RemoveBackHandler(int id);
  static Vec2 ScreenSize();
  // Files given to the game to open (dropped on the window or named on the
  // command line), oldest first; nullopt when none waits.
  static void QueueOpenedFile(std::string path);
  static std::optional<std::string> TakeOpenedFile();
};

}  // namespace meow
