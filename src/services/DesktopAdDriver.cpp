/*
 * Keeps delayed callbacks in a component and runs them from the frame loop. Schedule finds or
 * creates the driver object and queues a timer; Update takes out the due ones and calls them.
 */
#include "services/DesktopAdDriver.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace meow {

void DesktopAdDriver::Schedule(double seconds, std::function<void()> action) {
  if (!Engine::Exists()) return;
  auto* driver = GameObject::FindObjectOfType<DesktopAdDriver>();
  if (!driver) {
    GameObject* object = GameObject::Create("DesktopAdDriver");
    GameObject::DontDestroyOnLoad(object);
    driver = object->AddComponent<DesktopAdDriver>();
  }
  driver->timers_.push_back({Time::RealtimeSinceStartup() + seconds, Time::FrameCount(), std::move(action)});
}

void DesktopAdDriver::Update() {
  const double now = Time::RealtimeSinceStartup();
  const uint64_t frame = Time::FrameCount();
  std::vector<Timer> due;
  std::erase_if(timers_, [&](Timer& t) {
    if (t.frame >= frame || t.due > now) return false;
    due.push_back(std::move(t));
    return true;
  });
  // Runs only after timers_ is settled, because an action may call Schedule and push into that
  // same vector.
  for (Timer& t : due) t.action();
}

}  // namespace meow
