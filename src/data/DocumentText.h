#pragma once

#include <string>

#include <pugixml.hpp>

namespace meow {

// The text a document is saved as: pugixml's tab-indented form, byte for
// byte. One subtree that seldom changes (the saved slots) is printed apart
// and its text kept, so that an edit elsewhere need not print it again.
class DocumentText {
 public:
  // The whole text of `doc` into `out`; the children of `kept` are printed
  // afresh and their text kept.
  void Print(pugi::xml_document& doc, pugi::xml_node kept, std::string& out);
  // The same text, with the kept text of the children of `kept` in place of
  // printing them. The caller vouches that they did not change since the
  // last Print (or Keep); with nothing kept this is Print.
  void PrintKeeping(pugi::xml_document& doc, pugi::xml_node kept, std::string& out);
  // Prints and keeps the text of the children of `kept` unless it is kept.
  void Keep(pugi::xml_node kept);
  // Drops the kept text (the document was loaded again).
  void Forget();

 private:
  bool Assemble(pugi::xml_document& doc, pugi::xml_node kept, std::string& out);

  std::string keptText;
  std::string rest;  // reused for the text around the kept part
  bool known = false;
};

}  // namespace meow
