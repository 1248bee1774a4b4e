#pragma once

#include <string>
#include <string_view>

namespace meow {

// Item codes of character parts: three-digit group code + three-digit sprite number.
class ParseItemSeq {
 public:
  ParseItemSeq() = delete;

  static std::string MakeItemSeq(int order, int itemSeq);
  // First three characters (group code) / characters 4-6 (sprite number, padded).
  static std::string SplitItemSeq1(std::string_view itemSeq);
  static std::string SplitItemSeq2(std::string_view itemSeq);
  static std::string numToD3(int num);
  // "021100" -> "CatHead_100" with the current layer table; empty when the
  // code's pieces are not numbers.
  static std::string ItemSeqToStringSpName(std::string_view itemSeq);
};

}  // namespace meow
