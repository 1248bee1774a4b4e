/*
 * Turns scenario text into a list of checked actions, stopping at the first bad line. Parse cuts
 * the source into lines, looks the first word up in Verbs, and gives the rest of the line to an
 * Arguments reader, from which ParseArguments fills the fields that kind uses. Mistakes in form,
 * including a malformed XPath, are therefore reported with their line number before any action
 * runs. Lines and arguments are views into the source until they are copied into an action, so the
 * returned list doesn't depend on the source text. A new kind needs an entry in Verbs as well as a
 * case in ParseArguments.
 */
#include "app/scenario/Scenario.h"

#include <algorithm>
#include <cmath>
#include <map>

#include <pugixml.hpp>

#include "engine/base/FloatText.h"
#include "engine/base/TextScan.h"

namespace meow {
namespace {

using Kind = ScenarioAction::Kind;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// A carriage return is dropped only at the end, which makes files with CRLF line ends read like
// those with LF.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && (IsBlank(s.back()) || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// The arguments of one line, read left to right.
class Arguments {
 public:
  // Holds a view, not a copy, so the line must outlive this reader.
  explicit Arguments(std::string_view raw) : rest_(raw) {}

  // The next word, or the next double-quoted argument without its quotes.
  // Empty at the end of the line; `problem` is set on a malformed quote.
  std::string Next() {
    while (!rest_.empty() && IsBlank(rest_.front())) rest_.remove_prefix(1);
    if (rest_.empty() || rest_.front() == '\r') return {};
    if (rest_.front() != '"') {
      size_t end = 0;
      while (end < rest_.size() && !IsBlank(rest_[end]) && rest_[end] != '\r') ++end;
      std::string word(rest_.substr(0, end));
      rest_.remove_prefix(end);
      return word;
    }
    std::string out;
    for (size_t i = 1; i < rest_.size(); ++i) {
      const char c = rest_[i];
      if (c == '\\' && i + 1 < rest_.size() && (rest_[i + 1] == '"' || rest_[i + 1] == '\\')) {
        out.push_back(rest_[++i]);
      } else if (c == '"') {
        rest_.remove_prefix(i + 1);
        // The argument is still returned in this case, as for "a"b, so a caller has to look at
        // `problem` and not just at the result.
        if (!rest_.empty() && !IsBlank(rest_.front()) && rest_.front() != '\r') problem = "text right after a closing quote";
        quoted_ = true;
        return out;
      } else {
        out.push_back(c);
      }
    }
    problem = "unterminated quote";
    // Nothing is left to read after this, so further Next() calls return empty and `problem` keeps
    // its message.
    rest_ = {};
    return {};
  }

  // Whether the last Next() was quoted (so an empty result is a real value).
  bool Quoted() const { return quoted_; }
  // The rest of the line after one separator, spaces kept, as typed.
  std::string_view Text() const {
    // Exactly one blank is taken off: "type  hi" with two spaces yields " hi". Nothing is
    // consumed, so a caller may look at the text and then still read it with Next().
    std::string_view text = rest_;
    if (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
    return text;
  }
  bool AtEnd() const { return Trim(rest_).empty(); }

  std::string problem;

 private:
  std::string_view rest_;
  bool quoted_ = false;
};

// These rules differ from those of quoted arguments: \n becomes a line break here, and \" is left
// alone. Both characters of a pair are consumed together, so a\\nb gives a, one backslash, n, b,
// with no line break. A single backslash at the end stays.
std::string Unescape(std::string_view s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '\\' && i + 1 < s.size() && (s[i + 1] == 'n' || s[i + 1] == '\\')) {
      out.push_back(s[i + 1] == 'n' ? '\n' : '\\');
      ++i;
    } else {
      out.push_back(s[i]);
    }
  }
  return out;
}

// Built on the first call and shared by both directions, Parse by word and Scenario::Verb by kind.
// Each kind appears once, so the reverse search has one answer.
const std::map<std::string_view, Kind>& Verbs() {
  static const std::map<std::string_view, Kind> verbs = {
      {"tap", Kind::Tap},
      {"press", Kind::Press},
      {"release", Kind::Release},
      {"drag", Kind::Drag},
      {"back", Kind::Back},
      {"wait", Kind::WaitFrames},
      {"type", Kind::Type},
      {"erase", Kind::Erase},
      {"submit", Kind::Submit},
      {"cancel", Kind::Cancel},
      {"capture", Kind::Capture},
      {"expect-text", Kind::ExpectText},
      {"expect-active", Kind::ExpectActive},
      {"expect-file", Kind::ExpectFile},
      {"expect-absent", Kind::ExpectAbsent},
      {"expect-scene", Kind::ExpectScene},
      {"expect-xml", Kind::ExpectXml},
      {"expect-writes", Kind::ExpectWrites},
      {"scene", Kind::Scene},
      {"quit", Kind::Quit}};
  return verbs;
}

// A file of the data folder's XML folder: one plain name.
bool PlainFileName(const std::string& name) {
  // The runner appends this name to the XML folder, so separators and dot names are refused:
  // "sub/a.xml" fails, "a.xml" passes.
  return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\") == std::string::npos;
}

std::string CheckXPath(const std::string& query) {
  try {
    // Compiled only to see whether it throws; the query is kept as text and the compiled form is
    // dropped.
    pugi::xpath_query compiled(query.c_str());
    return {};
  } catch (const pugi::xpath_exception& e) {
    return std::string("bad XPath: ") + e.what();
  }
}

// Fills `action` from the arguments after the verb; an error text when malformed.
std::string ParseArguments(ScenarioAction& action, Arguments& args) {
  switch (action.kind) {
    case Kind::Tap:
    case Kind::Press:
    case Kind::ExpectFile:
    case Kind::ExpectAbsent:
    case Kind::ExpectScene:
    case Kind::Scene:
    case Kind::Capture: {
      action.path = args.Next();
      if (!args.problem.empty()) return args.problem;
      if (action.path.empty()) return action.kind == Kind::Scene || action.kind == Kind::ExpectScene ? "needs a scene name"
                                                                                                      : "needs a path";
      if (!args.AtEnd()) return "takes one argument";
      if (action.kind == Kind::Capture && !action.path.ends_with(".png")) return "capture file must end in .png";
      return {};
    }
    case Kind::Drag: {
      // The arguments are read first and judged together afterwards. This works because Next()
      // returns an empty string once the line has ended. A quote problem is reported ahead of the
      // general usage text, as it is more exact.
      action.path = args.Next();
      auto dx = FloatText::Parse(args.Next());
      auto dy = FloatText::Parse(args.Next());
      auto frames = TextScan::Number<int>(args.Next());
      if (!args.problem.empty()) return args.problem;
      if (action.path.empty() || !dx || !dy || !frames || !args.AtEnd()) return "usage: drag PATH DX DY FRAMES";
      // The runner divides by the frame count to place each step, so zero can't be let through.
      if (*frames < 1) return "drag needs at least one frame";
      action.dx = *dx;
      action.dy = *dy;
      action.frames = *frames;
      return {};
    }
    case Kind::WaitFrames: {
      const std::string word = args.Next();
      if (word.empty() || !args.AtEnd()) return "usage: wait N | wait Ss";
      if (word.back() == 's') {
        auto seconds = FloatText::Parse(std::string_view(word).substr(0, word.size() - 1));
        if (!seconds || *seconds < 0 || *seconds > 86400) return "bad seconds '" + word + "'";
        // Seconds become frames at 60 a second, rounded to the nearest: "0.5s" is 30 frames and
        // "0.01s" is 0.6, so 1. The limit of 86400 seconds gives 5184000 frames, well within an
        // int.
        action.frames = static_cast<int>(std::lround(*seconds * 60.0f));
      } else {
        auto frames = TextScan::Number<int>(word);
        if (!frames || *frames < 0) return "bad frame count '" + word + "'";
        action.frames = *frames;
      }
      return {};
    }
    case Kind::Erase: {
      const auto count = TextScan::Number<int>(args.Next());
      if (!args.problem.empty()) return args.problem;
      if (!count || *count < 1 || !args.AtEnd()) return "usage: erase N";
      // For erase, `frames` holds the number of backspaces, not a time.
      action.frames = *count;
      return {};
    }
    case Kind::Type:
      // The text isn't trimmed, so a second space after the verb is enough to type one space.
      if (args.Text().empty()) return "needs text";
      action.text = Unescape(args.Text());
      return {};
    case Kind::ExpectText:
      action.path = args.Next();
      if (!args.problem.empty()) return args.problem;
      if (action.path.empty()) return "usage: expect-text PATH TEXT";
      // Unlike type, an empty text is accepted here: a line that ends after the path expects the
      // object to show nothing.
      action.text = Unescape(args.Text());
      return {};
    case Kind::ExpectActive: {
      action.path = args.Next();
      const std::string value = args.Next();
      if (!args.problem.empty()) return args.problem;
      if (action.path.empty() || (value != "true" && value != "false") || !args.AtEnd()) {
        return "usage: expect-active PATH true|false";
      }
      action.flag = value == "true";
      return {};
    }
    case Kind::ExpectXml: {
      action.path = args.Next();
      action.query = args.Next();
      if (!args.problem.empty()) return args.problem;
      const std::string_view raw = args.Text();
      if (action.path.empty() || action.query.empty() || raw.empty()) return "usage: expect-xml FILE XPATH VALUE";
      if (!PlainFileName(action.path)) return "FILE is a file name of the data folder's XML folder";
      // The quote must follow the one separator directly. With two spaces the value begins with a
      // space and is taken as plain text, quotes included. Only the plain form can hold a line
      // break, since \n isn't an escape inside quotes.
      if (raw.front() == '"') {
        action.text = args.Next();
        if (!args.problem.empty()) return args.problem;
        if (!args.AtEnd()) return "a quoted VALUE ends the line";
      } else {
        action.text = Unescape(raw);
      }
      return CheckXPath(action.query);
    }
    case Kind::ExpectWrites: {
      action.path = args.Next();
      const auto count = TextScan::Number<int>(args.Next());
      if (!args.problem.empty()) return args.problem;
      // Zero is allowed: it checks that the file was not written.
      if (action.path.empty() || !count || *count < 0 || !args.AtEnd()) return "usage: expect-writes FILE N";
      if (!PlainFileName(action.path)) return "FILE is a file name of the data folder's XML folder";
      action.count = *count;
      return {};
    }
    case Kind::Release:
    case Kind::Back:
    case Kind::Submit:
    case Kind::Cancel:
    case Kind::Quit:
      return args.AtEnd() ? std::string{} : "takes no arguments";
  }
  return {};
}

}  // namespace

// The result points into the static table, so it stays valid for the rest of the run.
std::string_view Scenario::Verb(Kind kind) {
  for (const auto& [verb, k] : Verbs()) {
    if (k == kind) return verb;
  }
  return "?";
}

// Empty source, or source with only blank and comment lines, gives an empty list, not nullopt.
std::optional<std::vector<ScenarioAction>> Scenario::Parse(std::string_view source, std::string& error) {
  std::vector<ScenarioAction> actions;
  int lineNumber = 0;
  while (!source.empty()) {
    size_t end = source.find('\n');
    std::string_view line = source.substr(0, end);
    source = end == std::string_view::npos ? std::string_view{} : source.substr(end + 1);
    // Counted before blank and comment lines are skipped, so the numbers match what an editor
    // shows.
    ++lineNumber;
    const std::string_view trimmed = Trim(line);
    // A '#' starts a comment only as the first visible character; later in a line it belongs to
    // the arguments.
    if (trimmed.empty() || trimmed.front() == '#') continue;
    // The verb, then its arguments as typed, from the separator on.
    const size_t start = line.find_first_not_of(" \t");
    // The search finds nothing when the verb ends the line, as in "back" on an unterminated last
    // line; the minimum then turns that into the line's length.
    const size_t verbEnd = std::min(line.find_first_of(" \t\r", start), line.size());
    const std::string_view verb = line.substr(start, verbEnd - start);
    // Taken from the untrimmed line and with the separator still in front, because Text() removes
    // one blank itself and trailing spaces count as text.
    const std::string_view raw = line.substr(verbEnd);
    auto it = Verbs().find(verb);
    if (it == Verbs().end()) {
      error = "line " + std::to_string(lineNumber) + ": unknown action '" + std::string(verb) + "'";
      return std::nullopt;
    }
    ScenarioAction action;
    action.kind = it->second;
    action.line = lineNumber;
    Arguments args(raw);
    if (std::string problem = ParseArguments(action, args); !problem.empty()) {
      error = "line " + std::to_string(lineNumber) + ": " + std::string(verb) + ": " + problem;
      return std::nullopt;
    }
    actions.push_back(std::move(action));
  }
  return actions;
}

}  // namespace meow
