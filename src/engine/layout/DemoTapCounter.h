#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace meow {

class Text;

// The layout demo scene's counter: `Tap()` (bound to a button) and presses on the
// collider of its own object each add one; `label` shows "Taps: N".
class DemoTapCounter : public Behaviour {
 public:
  Ref<Text> label;

  int Count() const { return count_; }
  void Tap();
  void OnPointerDown() override { Tap(); }

  static void Register();

 protected:
  void Start() override { Show(); }

 private:
  void Show();
  int count_ = 0;
};

}  // namespace meow
