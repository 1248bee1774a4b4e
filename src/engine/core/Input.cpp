/*
 * Stores platform input in the engine's InputState and answers polls from it. The pointer, back
 * and shortcut Queue calls only append or count, while the getters read separate per-frame fields,
 * so a queued press does not show in a getter straight away.
 */
#include "engine/core/Input.h"

#include "engine/core/EngineState.h"

namespace meow {

namespace {
InputState& I() { return Engine::Current().State().input; }
}  // namespace

void Input::QueuePointer(PointerAction action, Vec2 screenPosition) { I().queue.push_back({action, screenPosition}); }
void Input::QueueBack() { ++I().backQueued; }
void Input::QueueShortcut(Shortcut shortcut) { I().shortcutQueue.push_back(shortcut); }
void Input::SetScreenSize(Vec2 pixels) { I().screenSize = pixels; }

bool Input::GetPointerDown() { return I().down; }
bool Input::GetPointer() { return I().held; }
bool Input::GetPointerUp() { return I().up; }
Vec2 Input::PointerPosition() { return I().position; }
bool Input::GetBackDown() { return I().back; }
Input::Shortcut Input::GetShortcutDown() { return I().shortcut; }
Vec2 Input::ScreenSize() { return I().screenSize; }

void Input::QueueOpenedFile(std::string path) { I().openedFiles.push_back(std::move(path)); }

// Removes the oldest path as it returns it: with "a" and "b" waiting, one call gives "a" and
// leaves "b".
std::optional<std::string> Input::TakeOpenedFile() {
  std::vector<std::string>& files = I().openedFiles;
  if (files.empty()) return std::nullopt;
  std::string path = std::move(files.front());
  files.erase(files.begin());
  return path;
}

int Input::AddBackHandler(std::function<void()> handler) {
  InputState& in = I();
  // Ids come from a growing counter, so removing a handler does not free its id for a later one.
  const int id = in.nextBackHandler++;
  in.backHandlers.emplace_back(id, std::move(handler));
  return id;
}

void Input::RemoveBackHandler(int id) {
  std::erase_if(I().backHandlers, [id](const auto& entry) { return entry.first == id; });
}

}  // namespace meow
