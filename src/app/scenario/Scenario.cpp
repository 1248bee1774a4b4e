#include "app/scenario/Scenario.h"

#include <cmath>
#include <map>

#include "engine/base/FloatText.h"
#include "engine/base/TextScan.h"

namespace meow {
namespace {

using Kind = ScenarioAction::Kind;

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// The rest of a line after its first word and one separator, kept as typed
// (leading and trailing spaces are part of a text).
std::string_view RawRest(std::string_view line) {
  size_t start = line.find_first_not_of(" \t");
  if (start == std::string_view::npos) return {};
  size_t end = line.find_first_of(" \t", start);
  if (end == std::string_view::npos) return {};
  std::string_view rest = line.substr(end + 1);
  if (!rest.empty() && rest.back() == '\r') rest.remove_suffix(1);
  return rest;
}

// Splits off the first word; the rest is left trimmed.
std::string_view NextWord(std::string_view& rest) {
  rest = Trim(rest);
  size_t end = rest.find_first_of(" \t");
  std::string_view word = rest.substr(0, end);
  rest = end == std::string_view::npos ? std::string_view{} : Trim(rest.substr(end));
  return word;
}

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

const std::map<std::string_view, Kind>& Verbs() {
  static const std::map<std::string_view, Kind> verbs = {
      {"tap", Kind::Tap},           {"press", Kind::Press},
      {"release", Kind::Release},   {"drag", Kind::Drag},
      {"back", Kind::Back},         {"wait", Kind::WaitFrames},
      {"type", Kind::Type},         {"submit", Kind::Submit},
      {"cancel", Kind::Cancel},     {"capture", Kind::Capture},
      {"expect-text", Kind::ExpectText}, {"expect-active", Kind::ExpectActive},
      {"expect-file", Kind::ExpectFile}, {"scene", Kind::Scene},
      {"quit", Kind::Quit}};
  return verbs;
}

// Fills `action` from the words after the verb; an error text when malformed.
std::string ParseArguments(ScenarioAction& action, std::string_view rest, std::string_view raw) {
  switch (action.kind) {
    case Kind::Tap:
    case Kind::Press:
    case Kind::ExpectFile:
    case Kind::Scene:
    case Kind::Capture: {
      action.path = std::string(NextWord(rest));
      if (action.path.empty()) return "needs a path";
      if (!rest.empty()) return "takes one argument";
      if (action.kind == Kind::Capture && !action.path.ends_with(".png")) return "capture file must end in .png";
      return {};
    }
    case Kind::Drag: {
      action.path = std::string(NextWord(rest));
      auto dx = FloatText::Parse(NextWord(rest));
      auto dy = FloatText::Parse(NextWord(rest));
      auto frames = TextScan::Number<int>(NextWord(rest));
      if (action.path.empty() || !dx || !dy || !frames || !rest.empty()) return "usage: drag PATH DX DY FRAMES";
      if (*frames < 1) return "drag needs at least one frame";
      action.dx = *dx;
      action.dy = *dy;
      action.frames = *frames;
      return {};
    }
    case Kind::WaitFrames: {
      std::string_view word = NextWord(rest);
      if (word.empty() || !rest.empty()) return "usage: wait N | wait Ss";
      if (word.back() == 's') {
        auto seconds = FloatText::Parse(word.substr(0, word.size() - 1));
        if (!seconds || *seconds < 0 || *seconds > 86400) return "bad seconds '" + std::string(word) + "'";
        action.frames = static_cast<int>(std::lround(*seconds * 60.0f));
      } else {
        auto frames = TextScan::Number<int>(word);
        if (!frames || *frames < 0) return "bad frame count '" + std::string(word) + "'";
        action.frames = *frames;
      }
      return {};
    }
    case Kind::Type:
      if (raw.empty()) return "needs text";
      action.text = Unescape(raw);
      return {};
    case Kind::ExpectText:
      action.path = std::string(NextWord(rest));
      if (action.path.empty()) return "usage: expect-text PATH TEXT";
      action.text = Unescape(RawRest(raw));
      return {};
    case Kind::ExpectActive: {
      action.path = std::string(NextWord(rest));
      std::string_view value = NextWord(rest);
      if (action.path.empty() || (value != "true" && value != "false") || !rest.empty()) {
        return "usage: expect-active PATH true|false";
      }
      action.flag = value == "true";
      return {};
    }
    case Kind::Release:
    case Kind::Back:
    case Kind::Submit:
    case Kind::Cancel:
    case Kind::Quit:
      return rest.empty() ? std::string{} : "takes no arguments";
  }
  return {};
}

}  // namespace

std::optional<std::vector<ScenarioAction>> Scenario::Parse(std::string_view source, std::string& error) {
  std::vector<ScenarioAction> actions;
  int lineNumber = 0;
  while (!source.empty()) {
    size_t end = source.find('\n');
    std::string_view line = source.substr(0, end);
    source = end == std::string_view::npos ? std::string_view{} : source.substr(end + 1);
    ++lineNumber;
    std::string_view rest = Trim(line);
    if (rest.empty() || rest.front() == '#') continue;
    const std::string_view raw = RawRest(line);
    const std::string_view verb = NextWord(rest);
    auto it = Verbs().find(verb);
    if (it == Verbs().end()) {
      error = "line " + std::to_string(lineNumber) + ": unknown action '" + std::string(verb) + "'";
      return std::nullopt;
    }
    ScenarioAction action;
    action.kind = it->second;
    action.line = lineNumber;
    if (std::string problem = ParseArguments(action, rest, raw); !problem.empty()) {
      error = "line " + std::to_string(lineNumber) + ": " + std::string(verb) + ": " + problem;
      return std::nullopt;
    }
    actions.push_back(std::move(action));
  }
  return actions;
}

}  // namespace meow
