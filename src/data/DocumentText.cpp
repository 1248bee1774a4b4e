#include "data/DocumentText.h"

#include <string_view>

#include "data/StringWriter.h"

namespace meow {
namespace {

constexpr const char* kIndent = "\t";
constexpr unsigned kFormat = pugi::format_default;
constexpr const char* kMarker = "meow-kept-here";

unsigned Depth(pugi::xml_node node) {
  unsigned depth = 0;
  for (pugi::xml_node up = node.parent(); up && up.type() != pugi::node_document; up = up.parent()) ++depth;
  return depth;
}

// A part that prints the same alone as among its siblings: elements only
// (text beside them changes how pugixml indents).
bool Separable(pugi::xml_node kept) {
  if (!kept || !kept.first_child()) return false;
  for (pugi::xml_node child : kept.children()) {
    if (child.type() != pugi::node_element) return false;
  }
  return true;
}

// As xml_document::save writes one when the document has none before its element.
bool HasDeclaration(const pugi::xml_document& doc) {
  for (pugi::xml_node child : doc.children()) {
    if (child.type() == pugi::node_declaration) return true;
    if (child.type() == pugi::node_element) return false;
  }
  return false;
}

}  // namespace

void DocumentText::Forget() {
  known = false;
  keptText.clear();
}

void DocumentText::Print(pugi::xml_document& doc, pugi::xml_node kept, std::string& out) {
  Forget();
  PrintKeeping(doc, kept, out);
}

void DocumentText::PrintKeeping(pugi::xml_document& doc, pugi::xml_node kept, std::string& out) {
  out.clear();
  if (!Separable(kept)) {
    Forget();
    StringWriter writer(out);
    doc.save(writer, kIndent, kFormat, pugi::encoding_utf8);
    return;
  }
  Keep(kept);
  if (!Assemble(doc, kept, out)) {
    Forget();
    out.clear();
    StringWriter writer(out);
    doc.save(writer, kIndent, kFormat, pugi::encoding_utf8);
  }
}

void DocumentText::Keep(pugi::xml_node kept) {
  if (known || !Separable(kept)) return;
  StringWriter writer(keptText);
  const unsigned depth = Depth(kept) + 1;
  for (pugi::xml_node child : kept.children()) child.print(writer, kIndent, kFormat, pugi::encoding_utf8, depth);
  known = true;
}

// Prints the document with the kept children moved aside (node moves, no
// copies) and a marker element in their place, then puts the kept text where
// the marker's line is.
bool DocumentText::Assemble(pugi::xml_document& doc, pugi::xml_node kept, std::string& out) {
  pugi::xml_node holder = doc.append_child(pugi::node_element);
  while (pugi::xml_node child = kept.first_child()) holder.append_move(child);
  pugi::xml_node marker = kept.append_child(kMarker);
  rest.clear();
  if (!HasDeclaration(doc)) rest += "<?xml version=\"1.0\"?>\n";
  {
    StringWriter writer(rest);
    for (pugi::xml_node child : doc.children()) {
      if (child != holder) child.print(writer, kIndent, kFormat, pugi::encoding_utf8, 0);
    }
  }
  kept.remove_child(marker);
  while (pugi::xml_node child = holder.first_child()) kept.append_move(child);
  doc.remove_child(holder);

  std::string line(Depth(kept) + 1, '\t');
  line.append("<").append(kMarker).append(" />\n");
  const size_t at = rest.find(line);
  if (at == std::string::npos || rest.find(line, at + 1) != std::string::npos) return false;
  out.reserve(rest.size() - line.size() + keptText.size());
  out.append(rest, 0, at).append(keptText).append(rest, at + line.size());
  return true;
}

}  // namespace meow
