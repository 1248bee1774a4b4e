/*
 * Accepts a key only when each part between slashes passes IsSegment, so a valid key is a relative
 * path without parent steps.
 */
#include "services/ObjectKey.h"

namespace meow {
namespace {

bool IsSegment(std::string_view segment) {
  if (segment.empty() || segment == "." || segment == "..") return false;
  for (char c : segment) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                    c == '_' || c == '-';
    if (!ok) return false;
  }
  return true;
}

}  // namespace

bool ObjectKey::IsValid(std::string_view key) {
  if (key.empty() || key.size() > 1024) return false;
  std::size_t start = 0;
  while (true) {
    const std::size_t slash = key.find('/', start);
    const std::string_view segment = key.substr(start, slash == std::string_view::npos ? slash : slash - start);
    // Empty segments are kept by the split, so "/a", "a//b" and "a/" are refused; for "a/" the
    // last start equals the length and substr gives an empty view.
    if (!IsSegment(segment)) return false;
    if (slash == std::string_view::npos) return true;
    start = slash + 1;
  }
}

}  // namespace meow
