#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace meow {

// One compressed text chunk (zTXt) inside PNG bytes: written just before the
// image end, read back with every length, checksum and size checked.
class PngTextChunk {
 public:
  enum class Status { Found, Missing, Damaged };
  struct Result {
    Status status = Status::Missing;
    std::string text;
  };

  // Adds the chunk before IEND, in place; false, leaving the bytes as they
  // were, when they are not a PNG or the text cannot be compressed.
  static bool Embed(std::string& png, std::string_view keyword, std::string_view text);
  // Missing when no chunk has the keyword (or the bytes are no PNG); Damaged
  // when it is cut short, fails its checksum, uses an unknown compression or
  // holds more than the caps allow, compressed or inflated.
  static Result Find(std::string_view png, std::string_view keyword, size_t maxCompressed, size_t maxInflated);
};

}  // namespace meow
