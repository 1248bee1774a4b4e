#pragma once

#include <string>
#include <string_view>

namespace meow {

class Scene;

// A small scene built in code: a camera over two cat sprites (one turned
// 180° about the vertical axis), a canvas with texts in three languages, a
// button with a tap counter and a name field. Also the built-in scenario
// that walks through it.
class DemoScene {
 public:
  static constexpr std::string_view kName = "DemoScene";

  static void Register();
  static bool Build(Scene& scene);
  // With `introScene`, the walk goes on into the game: start, dress a cat.
  static std::string Script(const std::string& introScene = {});
};

}  // namespace meow
