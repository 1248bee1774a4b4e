/*
 * Splits CSV text into rows of strings in a single pass. Each turn of the main loop reads one
 * field, quoted or plain, and then the comma or line break behind it; the unfinished field and row
 * carry over between turns. Rows may differ in length, and the first malformed spot discards the
 * whole result.
 */
#include "engine/base/CsvReader.h"

namespace meow {
namespace {

std::optional<std::vector<CsvReader::Row>> Malformed(std::string* error, size_t line, const char* what) {
  if (error != nullptr) *error = "line " + std::to_string(line) + ": " + what;
  return std::nullopt;
}

}  // namespace

std::optional<std::vector<CsvReader::Row>> CsvReader::Parse(std::string_view text, std::string* error) {
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);

  std::vector<Row> rows;
  Row row;
  std::string field;
  size_t line = 1;
  size_t i = 0;
  const size_t n = text.size();

  // The clear calls bring the moved-from field and row back to a known empty state for reuse.
  auto endRow = [&] {
    row.push_back(std::move(field));
    field.clear();
    rows.push_back(std::move(row));
    row.clear();
  };

  while (i < n) {
    if (text[i] == '"') {
      // Quoted field: runs to the closing quote; "" is one quote.
      const size_t startLine = line;
      ++i;
      for (;;) {
        // Reports the line where the quote opened, because by now the scan has reached the end of
        // the text.
        if (i >= n) return Malformed(error, startLine, "unterminated quoted field");
        const char c = text[i++];
        if (c == '"') {
          if (i < n && text[i] == '"') {
            field += '"';
            ++i;
            continue;
          }
          break;
        }
        if (c == '\n') ++line;
        field += c;
      }
      if (i < n && text[i] != ',' && text[i] != '\n' && !(text[i] == '\r' && i + 1 < n && text[i + 1] == '\n') &&
          !(text[i] == '\r' && i + 1 == n))
        return Malformed(error, line, "text after a closing quote");
    } else {
      while (i < n && text[i] != ',' && text[i] != '\n' && text[i] != '"') {
        // A carriage return ends the field only before LF or at the end of the text; elsewhere it
        // is ordinary content.
        if (text[i] == '\r' && (i + 1 == n || text[i + 1] == '\n')) break;
        field += text[i++];
      }
      if (i < n && text[i] == '"') return Malformed(error, line, "quote inside an unquoted field");
    }

    if (i >= n) break;
    if (text[i] == ',') {
      row.push_back(std::move(field));
      field.clear();
      ++i;
      // For "a," the row holds "a" and the field is empty; leaving here lets the final endRow add
      // that empty last field, giving two.
      if (i == n) break;
      continue;
    }
    // Line break: LF or CRLF.
    i += text[i] == '\r' ? 2 : 1;
    // A lone CR at the very end was counted as two characters, which puts i one past n.
    if (i > n) i = n;
    endRow();
    ++line;
  }
  // Keeps a last row that has no line break, such as "a,b". After a final line break both are
  // empty, so no extra row appears.
  if (!field.empty() || !row.empty()) endRow();
  return rows;
}

}  // namespace meow
