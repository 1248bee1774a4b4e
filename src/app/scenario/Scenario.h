#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace meow {

// A scenario file: one action a line, '#' starts a comment line.
//   tap PATH | press PATH | release | drag PATH DX DY FRAMES | back
//   wait N | wait Ss | type TEXT | erase N | submit | cancel | capture FILE.png
//   expect-text PATH TEXT | expect-active PATH true|false | expect-file PATH
//   expect-absent PATH | expect-scene NAME | expect-xml FILE XPATH VALUE
//   expect-writes FILE N
//   scene NAME | quit
// PATH is an object path from the scene root, '/' separated; written in
// double quotes it may hold spaces ("Canvas/Main Menu/OK"); inside them a
// backslash escapes a quote (\") or a backslash (\\). TEXT is the rest of
// the line after one space, other spaces kept; "\n" in it is a line break
// and "\\" a backslash.
//
// expect-xml reads the save or catalog file FILE of the data folder's XML
// folder, named with or without ".xml" ("PomletData" or "PomletData.xml"),
// evaluates the XPath 1.0 expression XPATH (a word, or quoted like a path)
// and compares the result with VALUE: the first matching attribute's value
// or element's text, a number (count(...), sum(...)) as plain decimal text,
// a boolean as true or false. VALUE is the rest of the line like TEXT, or
// one quoted argument (so "" expects an empty value).
//
// expect-writes checks that FILE (named as for expect-xml) was put in place
// on disk exactly N times since the previous expect-writes of that file, or
// since the game started.
struct ScenarioAction {
  enum class Kind {
    Tap, Press, Release, Drag, Back, WaitFrames, Type, Erase, Submit, Cancel, Capture,
    ExpectText, ExpectActive, ExpectFile, ExpectAbsent, ExpectScene, ExpectXml, ExpectWrites, Scene, Quit,
  };
  Kind kind = Kind::Quit;
  int line = 0;
  std::string path;  // object path, file or scene name
  std::string query;  // XPath of expect-xml
  std::string text;
  float dx = 0;
  float dy = 0;
  int frames = 0;
  int count = 0;  // writes of expect-writes
  bool flag = false;
};

class Scenario {
 public:
  // The actions, or nullopt with `error` naming the first bad line.
  static std::optional<std::vector<ScenarioAction>> Parse(std::string_view source, std::string& error);
  // The word that starts a line of this kind.
  static std::string_view Verb(ScenarioAction::Kind kind);
};

}  // namespace meow
