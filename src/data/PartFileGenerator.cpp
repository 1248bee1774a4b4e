/*
 * Turns the CSV manifest of part sprites into the text of two XML catalogs in two passes. The
 * first pass checks each row, derives its item code, layer, kind and centre, and collects the
 * accepted sprites. The second resolves links and writes one `row` per sprite to both documents,
 * in manifest order. Bad rows are reported and skipped rather than ending the run, so one call can
 * list many errors, and callers must look at `Ok()` before using the text.
 */
#include "data/PartFileGenerator.h"

#include <pugixml.hpp>

#include <map>
#include <optional>
#include <sstream>

#include "data/ParseItemSeq.h"
#include "data/PartTypeNames.h"
#include "data/XmlValue.h"
#include "engine/base/CsvReader.h"

namespace meow {
namespace {

struct Sprite {
  std::string name;
  std::string code;
  int number = 0;
  int order = 0;  // layer value
  int kind = 0;
  int x = 0, y = 0;
  std::string link;
  std::string itemType;
};

std::string Text(const pugi::xml_document& doc) {
  std::ostringstream out;
  doc.save(out, "\t", pugi::format_default, pugi::encoding_utf8);
  return out.str();
}

}  // namespace

PartFileGenerator::Result PartFileGenerator::Generate(const LayerTable& table, std::string_view manifestCsv) {
  Result result;
  std::string csvError;
  const auto rows = CsvReader::Parse(manifestCsv, &csvError);
  if (!rows) {
    result.errors.push_back("manifest: " + csvError);
    return result;
  }
  const std::vector<std::string> header = {"sprite", "x", "y", "width", "height", "link", "item_type"};
  if (rows->empty() || (*rows)[0] != header) {
    result.errors.push_back("manifest: the header must be sprite,x,y,width,height,link,item_type");
    return result;
  }

  std::vector<Sprite> sprites;
  // Filled while rows are read and consulted only in the second pass, so a sprite may link to one
  // listed further down.
  std::map<std::string, std::string> codeOfSprite;
  std::map<std::string, std::string> spriteOfCode;
  for (size_t r = 1; r < rows->size(); ++r) {
    const auto& row = (*rows)[r];
    const std::string where = "manifest line " + std::to_string(r + 1) + ": ";
    if (row.size() == 1 && row[0].empty()) continue;  // blank line
    if (row.size() != header.size()) {
      result.errors.push_back(where + "expected 7 fields");
      continue;
    }
    Sprite sprite;
    sprite.name = row[0];
    const size_t cut = sprite.name.find('_');
    // Read into plain values so no optional is copied through a conditional.
    int typeIndex = -1;
    int spriteNumber = -1;
    // Without an underscore both values stay -1 and the check below rejects the row. The same
    // index serves `OrderType` and `KindType`, because the two enums share their names and
    // numbering.
    if (cut != std::string::npos) {
      if (const auto found = PartTypeIndex(sprite.name.substr(0, cut))) typeIndex = *found;
      if (const auto parsed = XmlValue::ParseInt(sprite.name.substr(cut + 1))) spriteNumber = *parsed;
    }
    const auto x = XmlValue::ParseInt(row[1]);
    const auto y = XmlValue::ParseInt(row[2]);
    const auto width = XmlValue::ParseInt(row[3]);
    const auto height = XmlValue::ParseInt(row[4]);
    // Comparing the suffix with the number printed back refuses padded spellings: "CatHead_7"
    // passes, "CatHead_007" does not, so a sprite number has one name. `typeIndex < 0` must come
    // first, since it covers the case where `cut` is `npos`.
    if (typeIndex < 0 || spriteNumber < 0 || spriteNumber > 999 ||
        sprite.name.substr(cut + 1) != std::to_string(spriteNumber)) {
      result.errors.push_back(where + "\"" + sprite.name + "\" is not a draw-order name, \"_\" and a number 0-999");
      continue;
    }
    if (!x || !y || !width || !height || *width < 0 || *height < 0) {
      result.errors.push_back(where + "x, y, width and height must be integers (sizes not negative)");
      continue;
    }
    if (!row[6].empty() && !XmlValue::ParseInt(row[6])) {
      result.errors.push_back(where + "item_type \"" + row[6] + "\" is not a number");
      continue;
    }
    sprite.order = table.OrderValue(static_cast<OrderType>(typeIndex));
    sprite.kind = table.KindValue(static_cast<KindType>(typeIndex));
    // The order becomes the three-digit group code, hence the limit of 999.
    if (sprite.order < 0 || sprite.order > 999 || sprite.kind < 0) {
      result.errors.push_back(where + "the layer table has no value for " + sprite.name.substr(0, cut));
      continue;
    }
    sprite.number = spriteNumber;
    sprite.code = ParseItemSeq::MakeItemSeq(sprite.order, sprite.number);
    // Halves are cut to whole pixels: x 10 with width 25 gives 10 + 12 = 22.
    sprite.x = *x + *width / 2;
    sprite.y = *y + *height / 2;
    sprite.link = row[5];
    sprite.itemType = row[6];
    // The first row with a name wins; a repeat is reported and not written.
    if (!codeOfSprite.emplace(sprite.name, sprite.code).second) {
      result.errors.push_back(where + "the sprite " + sprite.name + " is listed twice");
      continue;
    }
    spriteOfCode.emplace(sprite.code, sprite.name);
    sprites.push_back(std::move(sprite));
  }

  pugi::xml_document parts;
  pugi::xml_document positions;
  parts.append_child(pugi::node_declaration).append_attribute("version").set_value("1.0");
  positions.append_child(pugi::node_declaration).append_attribute("version").set_value("1.0");
  pugi::xml_node partRoot = parts.append_child("PartItemData");
  pugi::xml_node positionRoot = positions.append_child("PartItemPosition");
  for (const Sprite& sprite : sprites) {
    std::string link = sprite.link;
    if (!link.empty()) {
      // A link may be a sprite name or an item code. Names are tried first and replaced by their
      // code; other text must be the code of an accepted sprite, so a link to a rejected row is
      // reported too.
      if (auto named = codeOfSprite.find(link); named != codeOfSprite.end()) {
        link = named->second;
      } else if (!spriteOfCode.count(link)) {
        result.errors.push_back("the sprite " + sprite.name + " links to " + link + ", which is not in the manifest");
      }
      if (link == sprite.code) result.errors.push_back("the sprite " + sprite.name + " links to itself");
    }
    pugi::xml_node part = partRoot.append_child("row");
    part.append_attribute("item_seq").set_value(sprite.code.c_str());
    part.append_attribute("sprite_num").set_value(sprite.number);
    part.append_attribute("part_kind").set_value(sprite.kind);
    part.append_attribute("part_order").set_value(sprite.order);
    pugi::xml_node position = positionRoot.append_child("row");
    position.append_attribute("item_seq").set_value(sprite.code.c_str());
    position.append_attribute("x").set_value(sprite.x);
    position.append_attribute("y").set_value(sprite.y);
    position.append_attribute("link").set_value(link.c_str());
    position.append_attribute("item_type").set_value(sprite.itemType.c_str());
  }
  // Both texts are filled even when errors were recorded.
  result.partItemData = Text(parts);
  result.partItemPosition = Text(positions);
  return result;
}

}  // namespace meow
