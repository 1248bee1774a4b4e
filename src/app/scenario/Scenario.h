#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace meow {

// A scenario file: one action a line, '#' starts a comment line.
//   tap PATH | press PATH | release | drag PATH DX DY FRAMES | back
//   wait N | wait Ss | type TEXT | submit | cancel | capture FILE.png
//   expect-text PATH TEXT | expect-active PATH true|false | expect-file PATH
//   scene NAME | quit
// PATH is an object path from the scene root, '/' separated. TEXT is the rest
// of the line after one space, other spaces kept; "\n" in it is a line break
// and "\\" a backslash.
struct ScenarioAction {
  enum class Kind {
    Tap, Press, Release, Drag, Back, WaitFrames, Type, Submit, Cancel,
    Capture, ExpectText, ExpectActive, ExpectFile, Scene, Quit,
  };
  Kind kind = Kind::Quit;
  int line = 0;
  std::string path;  // object path, file or scene name
  std::string text;
  float dx = 0;
  float dy = 0;
  int frames = 0;
  bool flag = false;
};

class Scenario {
 public:
  // The actions, or nullopt with `error` naming the first bad line.
  static std::optional<std::vector<ScenarioAction>> Parse(std::string_view source, std::string& error);
};

}  // namespace meow
