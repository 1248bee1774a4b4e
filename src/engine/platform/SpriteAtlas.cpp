#include "engine/platform/SpriteAtlas.h"

#include <pugixml.hpp>

#include <cmath>
#include <sstream>

#include "engine/base/Log.h"
#include "engine/platform/PageTexture.h"

namespace meow {

std::shared_ptr<Sprite> SpriteAtlas::GetSprite(std::string_view spriteName) const {
  for (const auto& sprite : sprites_) {
    if (sprite->Name() == spriteName) return sprite;
  }
  return nullptr;
}

std::shared_ptr<SpriteAtlas> SpriteAtlas::Load(const std::filesystem::path& atlasXml, std::string name) {
  pugi::xml_document doc;
  const pugi::xml_parse_result parsed = doc.load_file(atlasXml.c_str());
  if (!parsed) {
    Log::Error("Atlas " + atlasXml.string() + ": " + parsed.description());
    return nullptr;
  }
  const pugi::xml_node root = doc.child("SpriteAtlas");
  const std::string image = root.attribute("image").as_string();
  if (!root || image.empty() || image.find("..") != std::string::npos || image.front() == '/') {
    Log::Error("Atlas " + atlasXml.string() + ": missing or unsafe page image");
    return nullptr;
  }
  // The page decodes on its own thread while the caller goes on.
  auto texture = PageTexture::Load(atlasXml.parent_path() / image, name);
  if (!texture) {
    Log::Error("Atlas " + atlasXml.string() + ": cannot read page " + image);
    return nullptr;
  }
  std::vector<std::shared_ptr<Sprite>> sprites;
  for (pugi::xml_node node : root.children("Sprite")) {
    const std::string spriteName = node.attribute("name").as_string();
    const float x = node.attribute("x").as_float(-1);
    const float y = node.attribute("y").as_float(-1);
    const float w = node.attribute("w").as_float(0);
    const float h = node.attribute("h").as_float(0);
    if (spriteName.empty() || !(x >= 0) || !(y >= 0) || !(w > 0) || !(h > 0) ||
        x + w > static_cast<float>(texture->Width()) || y + h > static_cast<float>(texture->Height())) {
      Log::Error("Atlas " + atlasXml.string() + ": bad sprite entry '" + spriteName + "'");
      return nullptr;
    }
    SpriteBorder border;
    std::istringstream(node.attribute("border").as_string("0 0 0 0")) >> border.left >> border.bottom >>
        border.right >> border.top;
    const Vec2 pivot{node.attribute("pivotX").as_float(0.5f), node.attribute("pivotY").as_float(0.5f)};
    sprites.push_back(std::make_shared<Sprite>(spriteName, texture, Rect{x, y, w, h}, pivot, 100.0f, border));
  }
  return std::make_shared<SpriteAtlas>(std::move(name), std::move(sprites));
}

}  // namespace meow
