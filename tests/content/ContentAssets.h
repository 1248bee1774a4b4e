#pragma once

#include <pugixml.hpp>

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "data/LayerTable.h"

namespace meow {

// Read access to the built packaged data for the content tests.
class ContentAssets {
 public:
  struct AtlasSprite {
    int page = 0;      // 0 for AllUIAtlas0, 1 for AllUIAtlas1
    std::string file;  // its own picture, in the atlas's folder
    int w = 0, h = 0;
  };
  struct Image {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
    std::uint8_t Alpha(int x, int y) const {
      return rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4 + 3];
    }
  };
  struct ManifestRow {
    std::string sprite;
    int x = 0, y = 0, width = 0, height = 0;
    std::string link;
    std::string itemType;
  };

  static std::filesystem::path Root();
  static std::filesystem::path Resources() { return Root() / "Resources"; }
  // Loads a packaged XML file (relative to the root); fails the test when it cannot.
  static pugi::xml_document Xml(const std::string& relative);
  static std::optional<std::string> Text(const std::filesystem::path& path);
  static const LayerTable& Layers();
  // Both UI atlases merged, by sprite name.
  static const std::map<std::string, AtlasSprite>& UiAtlas();
  static std::optional<Image> ReadPng(const std::filesystem::path& path);
  static std::optional<std::pair<int, int>> PngSize(const std::filesystem::path& path);
  static const std::vector<ManifestRow>& Manifest();
  // RFC 4180 records of a CSV text.
  static std::vector<std::vector<std::string>> ParseCsv(const std::string& text);
  // Packaged sprite file of a part sprite name such as "CatHead_100".
  static std::filesystem::path PartSpritePath(const std::string& sprite);
  // Sprite name of a six-digit part code, by the layer table.
  static std::string PartSpriteName(const std::string& code);
};

}  // namespace meow
