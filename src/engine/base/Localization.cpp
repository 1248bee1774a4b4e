/*
 * Holds one process-wide text table, the current language and the listeners for its change.
 * LoadSheet builds a new table and swaps it in whole; Get then finds the row by key and picks the
 * cell by the column of the language. The language is kept apart from the table, so it may be set
 * before a sheet is loaded and survives a reload. Loading a sheet does not raise the language
 * listeners.
 */
#include "engine/base/Localization.h"

#include "engine/base/CsvReader.h"
#include "engine/base/Log.h"
#include "engine/core/Event.h"

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

namespace meow {
namespace {

constexpr std::string_view fallbackLanguage = "English";

struct Table {
  std::vector<std::string> languages;                                 // column i + 1 of the sheet
  std::map<std::string, std::vector<std::string>, std::less<>> rows;  // key -> texts by column
};

// Built on first use, so it exists even when called while other files' globals are being
// constructed.
Table& CurrentTable() {
  static Table table;
  return table;
}

Event<>& LanguageChanged() {
  static Event<> event;
  return event;
}

std::string& CurrentLanguage() {
  static std::string language(fallbackLanguage);
  return language;
}

// Cell of `language` for `key`, or null when missing or empty.
const std::string* Cell(const Table& table, const std::vector<std::string>& texts, std::string_view language) {
  const auto column = std::find(table.languages.begin(), table.languages.end(), language);
  if (column == table.languages.end()) return nullptr;
  const size_t index = static_cast<size_t>(column - table.languages.begin());
  // An empty cell counts as missing, which is what lets Get move on to the fallback language.
  if (index >= texts.size() || texts[index].empty()) return nullptr;
  return &texts[index];
}

}  // namespace

bool Localization::LoadSheet(std::string_view csvText) {
  std::string error;
  std::optional<std::vector<CsvReader::Row>> rows = CsvReader::Parse(csvText, &error);
  if (!rows) {
    Log::Error("Localization: malformed sheet, " + error);
    return false;
  }
  if (rows->empty() || rows->front().empty() || rows->front().front() != "key") {
    Log::Error("Localization: the sheet's header must start with \"key\"");
    return false;
  }

  Table table;
  table.languages.assign(rows->front().begin() + 1, rows->front().end());
  for (size_t r = 1; r < rows->size(); ++r) {
    CsvReader::Row& row = (*rows)[r];
    if (row.empty() || row.front().empty()) continue;
    // The key is taken out and its cell erased, so that text i of a row lines up with
    // languages[i].
    std::string key = std::move(row.front());
    row.erase(row.begin());
    // Short rows are filled with empty cells and surplus cells are cut.
    row.resize(table.languages.size());
    // insert_or_assign gives false when the key was already there. Rows are counted from 1 with
    // the header, so r = 1 is reported as row 2.
    if (!table.rows.insert_or_assign(std::move(key), std::move(row)).second)
      Log::Warning("Localization: duplicate key in row " + std::to_string(r + 1) + ", the later row wins");
  }
  CurrentTable() = std::move(table);
  return true;
}

void Localization::SetLanguage(std::string language) {
  if (language == CurrentLanguage()) return;
  // Stored before the event, so listeners that call Get already see the new language. A name with
  // no column is accepted, and Get then falls back.
  CurrentLanguage() = std::move(language);
  LanguageChanged().Invoke();
}

int Localization::AddLanguageListener(std::function<void()> listener) {
  return LanguageChanged().AddListener(std::move(listener));
}

void Localization::RemoveLanguageListener(int id) { LanguageChanged().RemoveListener(id); }

const std::string& Localization::Language() { return CurrentLanguage(); }

std::string Localization::Get(std::string_view key) {
  const Table& table = CurrentTable();
  const auto row = table.rows.find(key);
  if (row != table.rows.end()) {
    if (const std::string* text = Cell(table, row->second, CurrentLanguage())) return *text;
    if (const std::string* text = Cell(table, row->second, fallbackLanguage)) {
      Log::Warning("Localization: no " + CurrentLanguage() + " text for \"" + std::string(key) + "\", using English");
      return *text;
    }
  }
  Log::Warning("Localization: no text for \"" + std::string(key) + "\"");
  return std::string(key);
}

// Asks only for the row: a key whose cells are all empty counts, although Get returns the key
// itself for it.
bool Localization::Has(std::string_view key) { return CurrentTable().rows.contains(key); }

bool Localization::IsTextOfKey(std::string_view key, std::string_view text) {
  const Table& table = CurrentTable();
  const auto row = table.rows.find(key);
  if (row == table.rows.end()) return false;
  return std::find(row->second.begin(), row->second.end(), text) != row->second.end();
}

}  // namespace meow
