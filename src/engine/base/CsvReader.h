#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace meow {

// RFC 4180 comma-separated values: quoted fields may hold commas, line breaks
// and doubled quotes; rows end with LF or CRLF; a leading UTF-8 BOM is skipped.
class CsvReader {
 public:
  using Row = std::vector<std::string>;

  CsvReader() = delete;

  // Nullopt when the text is malformed (an unterminated quoted field, or a
  // quote inside an unquoted field or after a closing quote); `error` then
  // says where.
  static std::optional<std::vector<Row>> Parse(std::string_view text, std::string* error = nullptr);
};

}  // namespace meow
