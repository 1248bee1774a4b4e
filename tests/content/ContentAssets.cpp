/*
 * Loads the packaged files under the build folder and turns them into the forms the content tests
 * compare: XML trees, text, CSV records, decoded pictures and merged tables. The layer table, the
 * UI atlas and the parts manifest are each built on first use and kept for the whole process. A
 * load problem in one of them is therefore reported only in the test that asked first. Building
 * the layer table also installs it as the current one, which the sprite name lookup depends on.
 */
#include "ContentAssets.h"

#include <gtest/gtest.h>
#include <png.h>

#include <fstream>
#include <sstream>

#include "data/OrderUtil.h"

namespace meow {

std::filesystem::path ContentAssets::Root() { return std::filesystem::path(MEOW_BINARY_DIR) / "assets"; }

pugi::xml_document ContentAssets::Xml(const std::string& relative) {
  pugi::xml_document doc;
  const auto path = Root() / relative;
  const pugi::xml_parse_result result = doc.load_file(path.c_str());
  // Records a failure without stopping the caller, which carries on with whatever the document
  // holds.
  if (!result) ADD_FAILURE() << "cannot load " << path << ": " << result.description();
  return doc;
}

std::optional<std::string> ContentAssets::Text(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

const LayerTable& ContentAssets::Layers() {
  static const LayerTable table = [] {
    auto text = Text(Root() / "data/LayerTable.xml");
    auto parsed = text ? LayerTable::Parse(*text) : std::nullopt;
    if (!parsed) ADD_FAILURE() << "packaged layer table missing or unreadable";
    // On failure an empty table is installed instead, so callers still get a valid reference.
    LayerTable result = parsed.value_or(LayerTable{});
    LayerTable::SetCurrent(result);
    return result;
  }();
  return table;
}

const std::map<std::string, ContentAssets::AtlasSprite>& ContentAssets::UiAtlas() {
  static const std::map<std::string, AtlasSprite> atlas = [] {
    std::map<std::string, AtlasSprite> sprites;
    for (int page = 0; page < 2; ++page) {
      pugi::xml_document doc = Xml("Resources/SpriteAtlas/AllUIAtlas" + std::to_string(page) + ".atlas.xml");
      for (pugi::xml_node s : doc.child("SpriteAtlas").children("Sprite")) {
        AtlasSprite a{page, s.attribute("file").as_string(), s.attribute("w").as_int(), s.attribute("h").as_int()};
        // emplace keeps the first entry, so a name found on both pages is reported and the earlier
        // page wins.
        if (!sprites.emplace(s.attribute("name").as_string(), a).second)
          ADD_FAILURE() << "UI sprite listed twice: " << s.attribute("name").as_string();
      }
    }
    return sprites;
  }();
  return atlas;
}

std::optional<ContentAssets::Image> ContentAssets::ReadPng(const std::filesystem::path& path) {
  png_image img{};
  img.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&img, path.c_str())) return std::nullopt;
  // Has to be set before PNG_IMAGE_SIZE, which depends on it: at four bytes per pixel a 1080 by
  // 1920 picture needs 8294400 bytes.
  img.format = PNG_FORMAT_RGBA;
  Image out;
  out.width = static_cast<int>(img.width);
  out.height = static_cast<int>(img.height);
  out.rgba.resize(PNG_IMAGE_SIZE(img));
  // A row stride of 0 means tightly packed rows from the top down, the layout Image::Alpha
  // indexes.
  if (!png_image_finish_read(&img, nullptr, out.rgba.data(), 0, nullptr)) return std::nullopt;
  return out;
}

std::optional<std::pair<int, int>> ContentAssets::PngSize(const std::filesystem::path& path) {
  png_image img{};
  img.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&img, path.c_str())) return std::nullopt;
  std::pair<int, int> size{static_cast<int>(img.width), static_cast<int>(img.height)};
  // Only the header was read. Without a finishing read, the reader's memory has to be released
  // here.
  png_image_free(&img);
  return size;
}

// Walks the text once with a quoted flag. The line a,"b ""c"", d" gives two fields, a and b "c",
// d, because a doubled quote adds one quote and a comma inside quotes is plain text.
std::vector<std::vector<std::string>> ContentAssets::ParseCsv(const std::string& text) {
  std::vector<std::vector<std::string>> records;
  std::vector<std::string> record;
  std::string field;
  // any records that the current line has held something, so a blank line yields no record while a
  // lone pair of quotes yields one empty field.
  bool quoted = false, any = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (quoted) {
      if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
        field += '"';
        ++i;
      } else if (c == '"') {
        quoted = false;
      } else {
        field += c;
      }
    } else if (c == '"') {
      quoted = true;
      any = true;
    } else if (c == ',') {
      record.push_back(field);
      field.clear();
      any = true;
    } else if (c == '\n' || c == '\r') {
      // A carriage return and line feed pair counts as one line end.
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      if (any || !field.empty()) {
        record.push_back(field);
        records.push_back(record);
      }
      record.clear();
      field.clear();
      any = false;
    } else {
      field += c;
      any = true;
    }
  }
  // Keeps a last record that has no line end after it.
  if (any || !field.empty()) {
    record.push_back(field);
    records.push_back(record);
  }
  return records;
}

const std::vector<ContentAssets::ManifestRow>& ContentAssets::Manifest() {
  static const std::vector<ManifestRow> rows = [] {
    std::vector<ManifestRow> out;
    auto text = Text(std::filesystem::path(MEOW_BINARY_DIR) / "content/parts.csv");
    if (!text) {
      ADD_FAILURE() << "parts manifest missing";
      return out;
    }
    auto records = ParseCsv(*text);
    // Record 0 is the header.
    for (std::size_t i = 1; i < records.size(); ++i) {
      const auto& r = records[i];
      if (r.size() != 7) {
        ADD_FAILURE() << "manifest row " << i << " has " << r.size() << " fields";
        continue;
      }
      out.push_back({r[0], std::stoi(r[1]), std::stoi(r[2]), std::stoi(r[3]), std::stoi(r[4]), r[5], r[6]});
    }
    return out;
  }();
  return rows;
}

std::filesystem::path ContentAssets::PartSpritePath(const std::string& sprite) {
  // The folder is the part before the first underscore, so CatHead_100 is found as
  // CatHead/CatHead_100.png.
  const std::string folder = sprite.substr(0, sprite.find('_'));
  return Resources() / "Sprites/Parts1920" / folder / (sprite + ".png");
}

std::string ContentAssets::PartSpriteName(const std::string& code) {
  // Called for its side effect: the layer table must be current before the order number is turned
  // into a name.
  Layers();
  // Going through stoi drops leading zeros, so a code ending in 005 gives a name ending in _5.
  return OrderUtil::IntToString(std::stoi(code.substr(0, 3))) + "_" + std::to_string(std::stoi(code.substr(3)));
}

}  // namespace meow
