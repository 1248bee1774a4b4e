#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace meow {

// One XPath 1.0 expression evaluated on one XML file, as text: the first
// matching attribute's value or element's text (document order), a number
// as plain decimal text ("3", "1.5"), a boolean as "true" or "false".
class XmlQuery {
 public:
  // The value, or nullopt with `error` saying why there is none (the file
  // cannot be read, the expression is bad, no node matches).
  static std::optional<std::string> Evaluate(const std::filesystem::path& file, const std::string& xpath,
                                             std::string& error);
};

}  // namespace meow
