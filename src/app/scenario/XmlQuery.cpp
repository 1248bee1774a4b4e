/*
 * Answers an XPath query against an XML file by loading the file, compiling the expression and
 * turning its result into text according to its type. Load failures, bad expressions and empty
 * node sets come back as nullopt with the reason in `error`.
 */
#include "app/scenario/XmlQuery.h"

#include <cmath>

#include <pugixml.hpp>

#include "engine/base/FloatText.h"

namespace meow {
namespace {

// The 1e15 bound keeps infinities and huge values away from the integer cast, which is undefined
// out of range. So 3.0 gives "3", while 1.5 goes through float formatting.
std::string NumberText(double value) {
  if (std::isnan(value)) return "NaN";
  if (std::trunc(value) == value && std::fabs(value) < 1e15) return std::to_string(static_cast<long long>(value));
  return FloatText::Format(static_cast<float>(value));
}

}  // namespace

std::optional<std::string> XmlQuery::Evaluate(const std::filesystem::path& file, const std::string& xpath,
                                              std::string& error) {
  pugi::xml_document doc;
  const pugi::xml_parse_result parsed = doc.load_file(file.c_str());
  if (!parsed) {
    error = "cannot read " + file.string() + ": " + parsed.description();
    return std::nullopt;
  }
  try {
    const pugi::xpath_query query(xpath.c_str());
    switch (query.return_type()) {
      case pugi::xpath_type_node_set: {
        const pugi::xpath_node first = query.evaluate_node_set(doc).first();
        if (!first) {
          error = "no node matches " + xpath;
          return std::nullopt;
        }
        // A matching attribute or element with no text yields an empty string, which callers can
        // tell apart from nullopt, meaning no match.
        if (first.attribute()) return std::string(first.attribute().value());
        return std::string(first.node().text().get());
      }
      case pugi::xpath_type_number: return NumberText(query.evaluate_number(doc));
      case pugi::xpath_type_boolean: return std::string(query.evaluate_boolean(doc) ? "true" : "false");
      case pugi::xpath_type_string: return query.evaluate_string(doc);
      case pugi::xpath_type_none: break;
    }
    error = "the expression has no value";
  } catch (const pugi::xpath_exception& e) {
    error = std::string("bad XPath: ") + e.what();
  }
  return std::nullopt;
}

}  // namespace meow
