/*
 * Parses XML text and keeps that text beside the tree, because pugixml reports places as byte
 * offsets and the line is found by counting newlines up to them.
 */
#include "engine/layout/LayoutDocument.h"

#include <algorithm>

namespace meow {

std::shared_ptr<const LayoutDocument> LayoutDocument::Parse(std::string text, std::string fileName,
                                                            std::string* error) {
  std::shared_ptr<LayoutDocument> doc(new LayoutDocument());
  doc->text_ = std::move(text);
  doc->fileName_ = std::move(fileName);
  // The encoding is fixed to UTF-8, so offsets count bytes of text_ without a conversion in
  // between.
  pugi::xml_parse_result result =
      doc->xml_.load_buffer(doc->text_.data(), doc->text_.size(), pugi::parse_default, pugi::encoding_utf8);
  if (!result) {
    if (error) {
      *error = doc->fileName_ + ":" + std::to_string(doc->LineAtOffset(result.offset)) + ": " + result.description();
    }
    return nullptr;
  }
  return doc;
}

int LayoutDocument::LineAtOffset(ptrdiff_t offset) const {
  size_t end = std::min(text_.size(), static_cast<size_t>(std::max<ptrdiff_t>(offset, 0)));
  return 1 + static_cast<int>(std::count(text_.begin(), text_.begin() + static_cast<ptrdiff_t>(end), '\n'));
}

int LayoutDocument::LineOf(const pugi::xml_node& node) const { return LineAtOffset(node.offset_debug()); }

}  // namespace meow
