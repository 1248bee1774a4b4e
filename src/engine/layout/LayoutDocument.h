#pragma once

#include <memory>
#include <string>
#include <string_view>

#include <pugixml.hpp>

namespace meow {

// A parsed layout file (scene or template) with what error messages need:
// its name and the text for turning node offsets into line numbers.
class LayoutDocument {
 public:
  // Null with `error` set ("file:line: reason") when the XML is malformed.
  static std::shared_ptr<const LayoutDocument> Parse(std::string text, std::string fileName, std::string* error);

  const pugi::xml_document& Xml() const { return xml_; }
  const std::string& FileName() const { return fileName_; }
  int LineOf(const pugi::xml_node& node) const;
  int LineAtOffset(ptrdiff_t offset) const;

 private:
  LayoutDocument() = default;
  std::string text_;
  std::string fileName_;
  pugi::xml_document xml_;
};

}  // namespace meow
