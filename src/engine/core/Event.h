#pragma once

#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace meow {

// A list of listeners invoked in the order they were added. Listeners may be
// added or removed while the event is being invoked.
template <class... Args>
class Event {
 public:
  using Listener = std::function<void(Args...)>;

  int AddListener(Listener listener) {
    listeners_.push_back({nextId_, std::move(listener)});
    return nextId_++;
  }
  void RemoveListener(int id) {
    std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
  }
  void RemoveAllListeners() { listeners_.clear(); }
  bool Empty() const { return listeners_.empty(); }
  size_t ListenerCount() const { return listeners_.size(); }

  void Invoke(Args... args) const {
    auto snapshot = listeners_;
    for (const Entry& e : snapshot) e.call(args...);
  }

 private:
  struct Entry {
    int id;
    Listener call;
  };
  std::vector<Entry> listeners_;
  int nextId_ = 1;
};

}  // namespace meow
