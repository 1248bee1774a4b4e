/*
 * Narrows a view from both ends without copying, so the result lives no longer than the caller's
 * text.
 */
#include "engine/base/TextScan.h"

namespace meow {

namespace {
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
}  // namespace

std::string_view TextScan::Trim(std::string_view text) {
  while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
  return text;
}

}  // namespace meow
