/*
 * Plays parsed actions against the running game and stops at the first that fails. Run passes each
 * action to Execute, which queues input or inspects the scene; input takes effect by stepping the
 * game loop, so a tap is a Down, a frame, an Up and another frame. The pointer position and
 * pressed state carry over between actions, which lets a press be ended by a later release.
 * Failures go through Fail, which stores and logs the message. Once a step reports that the game
 * has ended, no more frames are run and Run finishes successfully.
 */
#include "app/scenario/ScenarioRunner.h"

#include <utility>

#include "app/scenario/XmlQuery.h"
#include "data/XMLManager.h"
#include "data/XmlDocuments.h"
#include "engine/base/AtomicFile.h"
#include "engine/base/Log.h"
#include "engine/base/Paths.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/SceneManager.h"
#include "engine/core/ScreenKeyboard.h"
#include "engine/platform/PngCodec.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/world/BoxCollider2D.h"
#include "engine/world/Camera.h"
#include "engine/world/SpriteRenderer.h"

namespace meow {
namespace {

using Kind = ScenarioAction::Kind;
// Drag distances are given for a screen of this height and scaled to the real one: at a height of
// 960, a drag of -500 moves -250 pixels.
constexpr float kReferenceHeight = 1920;

// A file of the data folder's XML folder, named with or without ".xml",
// once every queued save is in its file.
std::filesystem::path XmlFile(const std::string& name) {
  // Without this, a save still in the queue would be missed by both the XML checks and the write
  // counts.
  if (XMLManager* store = XMLManager::Instance()) store->FlushSaves();
  return XmlDocuments::DataFolder() / (name.ends_with(".xml") ? name : name + ".xml");
}

std::shared_ptr<ScreenKeyboard> OpenKeyboard() {
  auto keyboard = ScreenKeyboard::Current();
  // A keyboard object that is no longer active counts as none.
  return keyboard && keyboard->Active() ? keyboard : nullptr;
}

}  // namespace

bool ScenarioRunner::Fail(const ScenarioAction& action, const std::string& message) {
  error_ = "line " + std::to_string(action.line) + ": " + std::string(Scenario::Verb(action.kind)) +
           (action.path.empty() ? "" : " " + action.path) + ": " + message;
  Log::Error("Scenario " + error_);
  return false;
}

// Stops early when the loop says the game is over. From then on further calls return false at
// once, so a long wait doesn't hold up the end.
bool ScenarioRunner::Frames(int count) {
  for (int i = 0; i < count && !ended_; ++i) {
    if (!loop_.Step()) ended_ = true;
  }
  return !ended_;
}

// The Up is queued where the pointer last was, and one frame is run so that the game handles it
// before the next action.
void ScenarioRunner::ReleasePointer() {
  Input::QueuePointer(Input::PointerAction::Up, pointer_);
  pressed_ = false;
  Frames(1);
}

// Reports the failure itself, so callers just return false on null. Input needs an active object;
// the expectations pass false because they may ask about an inactive one.
GameObject* ScenarioRunner::Find(const ScenarioAction& action, bool mustBeActive) {
  GameObject* object = SceneManager::FindByPath(action.path);
  if (!object) {
    Fail(action, "no object at this path");
    return nullptr;
  }
  if (mustBeActive && !object->ActiveInHierarchy()) {
    Fail(action, "the object is not active");
    return nullptr;
  }
  return object;
}

void ScenarioRunner::ScrollIntoView(GameObject& object) {
  auto* target = dynamic_cast<RectTransform*>(object.GetTransform());
  if (!target) return;
  // Walks outward through all the parents, as scroll areas can be nested. An area that already
  // shows the target is left where it is. Objects in the world have no RectTransform and were
  // turned away above.
  for (Transform* up = target->Parent(); up; up = up->Parent()) {
    ScrollRect* scroll = up->GetGameObject()->GetComponent<ScrollRect>();
    if (scroll && scroll->IsActiveAndEnabled() && !scroll->Shows(*target)) scroll->ScrollIntoView(*target);
  }
}

bool ScenarioRunner::ScreenPointOf(GameObject& object, Vec2& point) {
  auto* rt = dynamic_cast<RectTransform*>(object.GetTransform());
  if (rt && Canvas::RootOf(object)) {
    // For canvas objects the world rectangle is used as screen coordinates directly, without a
    // camera.
    point = rt->WorldRect().Center();
    return true;
  }
  Camera* camera = Camera::Main();
  if (!camera) return false;
  Vec3 world = object.GetTransform()->Position();
  if (auto* collider = object.GetComponent<BoxCollider2D>()) {
    Vec3 corners[4];
    collider->WorldCorners(corners);
    // The midpoint of two opposite corners is the collider's centre, also when it is rotated: (0,
    // 0) and (2, 4) give (1, 2). The collider is preferred to the sprite because it is what a
    // touch has to hit.
    world = (corners[0] + corners[2]) * 0.5f;
  } else if (auto* sprite = object.GetComponent<SpriteRenderer>()) {
    world = Vec3(sprite->WorldBounds().Center());
  }
  const Vec3 screen = camera->WorldToScreenPoint(world);
  point = {screen.x, screen.y};
  return true;
}

bool ScenarioRunner::Run(const std::vector<ScenarioAction>& actions) {
  error_.clear();
  for (const ScenarioAction& action : actions) {
    // Ends the scenario with success; the actions after it are not run.
    if (action.kind == Kind::Quit) return true;
    // Checked before `ended_`, so a failed action is still a failure even if the game ended during
    // it.
    if (!Execute(action)) return false;
    if (ended_) {
      Log::Info("Scenario: the game quit at line " + std::to_string(action.line));
      return true;
    }
  }
  return true;
}

bool ScenarioRunner::Execute(const ScenarioAction& action) {
  const float toScreen = static_cast<float>(loop_.Height()) / kReferenceHeight;
  switch (action.kind) {
    case Kind::Tap:
    case Kind::Press:
    case Kind::Drag: {
      GameObject* object = Find(action, true);
      if (!object) return false;
      // Scrolling comes before the point is worked out, because it moves the object on the screen.
      ScrollIntoView(*object);
      if (!ScreenPointOf(*object, pointer_)) return Fail(action, "no camera shows this object");
      // A press left over from an earlier action is ended first, so the new Down doesn't follow
      // another one without an Up between them.
      if (pressed_) ReleasePointer();
      Input::QueuePointer(Input::PointerAction::Down, pointer_);
      pressed_ = true;
      Frames(1);
      if (action.kind == Kind::Drag) {
        const Vec2 start = pointer_;
        for (int i = 1; i <= action.frames; ++i) {
          const float t = static_cast<float>(i) / static_cast<float>(action.frames);
          // Each position is worked out from the start, not from the previous step, so rounding
          // doesn't add up and the last step, with t = 1, lands on the full distance. With DX -500
          // over 20 frames at height 960, the first step is at -12.5 pixels and the last at -250.
          pointer_ = start + Vec2{action.dx, action.dy} * (t * toScreen);
          Input::QueuePointer(Input::PointerAction::Move, pointer_);
          Frames(1);
        }
      }
      // A press stays down until release or the next pointer action; tap and drag let go here.
      if (action.kind != Kind::Press) ReleasePointer();
      return true;
    }
    case Kind::Release:
      if (!pressed_) return Fail(action, "nothing is pressed");
      ReleasePointer();
      return true;
    case Kind::Back:
      Input::QueueBack();
      Frames(1);
      return true;
    case Kind::WaitFrames:
      Frames(action.frames);
      return true;
    case Kind::Type:
    case Kind::Erase:
    case Kind::Submit:
    case Kind::Cancel: {
      auto keyboard = OpenKeyboard();
      if (!keyboard) return Fail(action, "no on-screen keyboard is open");
      // Text and backspaces go to the keyboard in one go; a single frame after them lets the game
      // take up the result.
      if (action.kind == Kind::Type) keyboard->Type(action.text);
      else if (action.kind == Kind::Erase) for (int i = 0; i < action.frames; ++i) keyboard->Backspace();
      else keyboard->Close(action.kind == Kind::Submit ? ScreenKeyboard::Status::Done : ScreenKeyboard::Status::Canceled);
      Frames(1);
      return true;
    }
    case Kind::Capture: {
      std::filesystem::path file(action.path);
      // An absolute path is used as it is; a relative one goes under captureRoot, or the current
      // folder if that is empty.
      if (file.is_relative()) file = (captureRoot.empty() ? std::filesystem::current_path() : captureRoot) / file;
      std::error_code ec;
      // The error code isn't looked at, since a folder that couldn't be made shows up as a failed
      // write just below.
      if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
      if (!PngCodec::WriteFile(file, loop_.Capture(4))) return Fail(action, "cannot write " + file.string());
      captures_.push_back(file);
      Log::Info("Scenario: captured " + file.string());
      return true;
    }
    case Kind::ExpectText: {
      GameObject* object = Find(action, false);
      if (!object) return false;
      std::string actual;
      if (auto* text = object->GetComponent<Text>()) actual = text->text;
      else if (auto* field = object->GetComponent<InputField>()) actual = field->Text();
      else return Fail(action, "the object has no Text or InputField");
      // The comparison is exact, spaces and line breaks included. If the object has both
      // components, the Text is the one compared.
      if (actual != action.text) return Fail(action, "expected \"" + action.text + "\" but found \"" + actual + "\"");
      return true;
    }
    case Kind::ExpectActive: {
      GameObject* object = Find(action, false);
      if (!object) return false;
      if (object->ActiveInHierarchy() != action.flag) {
        return Fail(action, std::string("expected ") + (action.flag ? "active" : "inactive") + " but it is " +
                                (action.flag ? "inactive" : "active"));
      }
      return true;
    }
    case Kind::ExpectFile: {
      const std::filesystem::path relative(action.path);
      // Appending an absolute path with '/' would replace the data folder altogether, so it is
      // refused. The ".." test is on plain text and also turns away a name like "a..b".
      if (relative.is_absolute() || action.path.find("..") != std::string::npos) {
        return Fail(action, "path must stay inside the data folder");
      }
      std::error_code ec;
      if (!std::filesystem::exists(Paths::PersistentDataPath() / relative, ec)) {
        return Fail(action, "no such file in " + Paths::PersistentDataPath().string());
      }
      return true;
    }
    case Kind::ExpectAbsent:
      // An inactive object still counts as present, and the message says which it was.
      if (GameObject* object = SceneManager::FindByPath(action.path)) {
        return Fail(action, std::string("an ") + (object->ActiveInHierarchy() ? "active" : "inactive") +
                                " object is at this path");
      }
      return true;
    case Kind::ExpectScene:
      if (SceneManager::ActiveSceneName() != action.path) {
        return Fail(action, "the active scene is \"" + SceneManager::ActiveSceneName() + "\"");
      }
      return true;
    case Kind::ExpectXml: {
      std::string problem;
      const auto value = XmlQuery::Evaluate(XmlFile(action.path), action.query, problem);
      // No value means the query couldn't be answered, and `problem` says why; an empty value is a
      // real result and goes on to the comparison.
      if (!value) return Fail(action, problem);
      if (*value != action.text) {
        return Fail(action, action.query + ": expected \"" + action.text + "\" but found \"" + *value + "\"");
      }
      return true;
    }
    case Kind::ExpectWrites: {
      const std::filesystem::path file = XmlFile(action.path);
      const uint64_t total = AtomicFile::WriteCount(file);
      // The exchange stores the new total and returns the old one, which is 0 for a file not asked
      // about before. Totals of 3 and then 5 thus give 3 and 2. The total is stored even when the
      // check fails.
      const uint64_t since = total - std::exchange(writesSeen_[file.string()], total);
      if (since != static_cast<uint64_t>(action.count)) {
        return Fail(action, "expected " + std::to_string(action.count) + " writes but there were " +
                                std::to_string(since));
      }
      return true;
    }
    case Kind::Scene:
      // Between frames, so the scene can be swapped at once.
      if (!SceneManager::LoadSceneImmediate(action.path)) return Fail(action, "the scene did not load");
      // Gives the newly loaded scene one frame before the next action looks at it.
      Frames(1);
      return true;
    // Run handles quit before it calls Execute, so this case has nothing to do.
    case Kind::Quit:
      return true;
  }
  return true;
}

}  // namespace meow
