/*
 * Turns program arguments into a CommandLine in one pass from left to right, then checks
 * combinations that depend on more than one option. A failure returns nothing and puts a message
 * in error; success leaves error untouched. Nothing is opened or created here, so paths are passed
 * on unchecked.
 */
#include "app/CommandLine.h"

#include <cstdio>

namespace meow {

std::optional<LocalDateTime> CommandLine::ParseDateTime(const std::string& text) {
  // YYYY-MM-DDTHH:MM:SS, digits exactly where expected.
  if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' ||
      text[16] != ':') {
    return std::nullopt;
  }
  // These are the digit positions; the five separators were checked above.
  for (size_t i : {0u, 1u, 2u, 3u, 5u, 6u, 8u, 9u, 11u, 12u, 14u, 15u, 17u, 18u}) {
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
  }
  // The digit check means stoi cannot throw, and four digits fit an int. For 2024-02-03T04:05:06,
  // num(5, 2) reads "02" and gives 2.
  const auto num = [&](size_t at, size_t len) { return std::stoi(text.substr(at, len)); };
  LocalDateTime t{num(0, 4), num(5, 2), num(8, 2), num(11, 2), num(14, 2), num(17, 2)};
  // The shape alone would let month 13 or hour 99 through, so the ranges are left to IsValid.
  if (!t.IsValid()) return std::nullopt;
  return t;
}

// A repeated value option keeps its last value.
std::optional<CommandLine> CommandLine::Parse(const std::vector<std::string>& args, std::string& error) {
  CommandLine options;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--headless") {
      options.headless = true;
    } else if (arg == "--demo") {
      options.demo = true;
    } else if (arg == "--fresh") {
      options.fresh = true;
    } else if (arg == "--verbose") {
      options.verbose = true;
    } else if (arg == "--software") {
      options.software = true;
    } else if (arg == "--first-frame-exit") {
      options.firstFrameExit = true;
    } else if (arg == "--help" || arg == "-h") {
      // Only recorded: parsing goes on, so a bad argument after --help still fails.
      options.help = true;
    } else if (arg == "--script" || arg == "--data-dir" || arg == "--assets-dir" || arg == "--scene" ||
               arg == "--now" || arg == "--pictures-dir") {
      // The next argument is taken as the value whatever it looks like, so "--script --demo" names
      // a script file called --demo.
      if (i + 1 >= args.size() || args[i + 1].empty()) {
        error = arg + " needs a value";
        return std::nullopt;
      }
      // Moving i on here keeps the loop from reading the value again as an option or picture.
      const std::string& v = args[++i];
      if (arg == "--script") options.script = v;
      else if (arg == "--data-dir") options.dataDir = v;
      else if (arg == "--assets-dir") options.assetsDir = v;
      else if (arg == "--pictures-dir") options.picturesDir = v;
      else if (arg == "--scene") options.scene = v;
      else if (!(options.now = ParseDateTime(v))) {
        // The last branch can only be --now. Its condition assigns the parsed time and tests it,
        // so an empty result lands here.
        error = "--now wants YYYY-MM-DDTHH:MM:SS, not '" + v + "'";
        return std::nullopt;
      }
    } else if (!arg.starts_with("-") && !options.picture) {
      options.picture = arg;
    } else {
      // Reached by an unknown word with a leading dash or by a second plain word, and the dash
      // picks the message.
      error = (arg.starts_with("-") ? "unknown option '" : "only one picture, not also '") + arg + "'";
      return std::nullopt;
    }
  }
  // Tested after the loop so that the order of the options does not matter.
  if (options.firstFrameExit && options.headless) {
    error = "--first-frame-exit needs a window, not --headless";
    return std::nullopt;
  }
  // This also refuses --demo --fresh without a folder, since App picks the demo's own folder only
  // later.
  if (options.fresh && !options.dataDir) {
    error = "--fresh empties the data folder and needs an explicit --data-dir";
    return std::nullopt;
  }
  return options;
}

// Written by hand, so an option added to Parse has to be added here too. The text is a literal
// that the caller must not free.
const char* CommandLine::Usage() {
  return "usage: meowdrobe [--headless] [--script FILE] [--demo] [--data-dir DIR] [--fresh]\n"
         "                 [--assets-dir DIR] [--pictures-dir DIR] [--now YYYY-MM-DDTHH:MM:SS]\n"
         "                 [--scene NAME] [--software] [--verbose] [--first-frame-exit] [PICTURE.png]\n"
         "  --headless    no window: fixed 60 frames per second of game clock\n"
         "  --script FILE run a scenario file (one action a line); exit 1 on a failed line\n"
         "  --demo        run the built-in demo scenario and write its pictures\n"
         "  --data-dir    private data folder; --fresh empties it first\n"
         "  --assets-dir  packaged data folder\n"
         "  --pictures-dir folder of the picture albums (default: the XDG pictures folder)\n"
         "  --now         the local date and time the game starts at\n"
         "  --scene       the first scene to open\n"
         "  PICTURE.png   a captured picture, offered as the stage on the main screen\n"
         "  --software    window drawing without the accelerated renderer\n"
         "  --first-frame-exit  quit once the first frame is presented in the window, printing\n"
         "                \"first_frame_epoch_ns N\" (wall clock then) for start-up measurements\n"
         "  --verbose     print every log line (debug lines included), not only warnings and errors;\n"
         "                every line also goes to meowdrobe.log in the data folder\n";
}

}  // namespace meow
