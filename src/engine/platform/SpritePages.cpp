/*
 * Loads an index of pictures by resource path and turns listed ones into page sprites on request.
 * Load fills the entries without checking that the pictures exist; Find does that when a path is
 * first wanted. Entries hold their sprite weakly, so the callers' references decide how long it is
 * shared.
 */
#include "engine/platform/SpritePages.h"

#include <pugixml.hpp>

#include "engine/base/Log.h"

namespace meow {

SpritePages SpritePages::Load(const std::filesystem::path& resourcesRoot, std::shared_ptr<RuntimePages> runtimePages) {
  SpritePages pages;
  pages.pages_ = runtimePages;
  pages.root_ = resourcesRoot;
  const std::filesystem::path index = resourcesRoot / "SpritePages" / "SpritePages.xml";
  std::error_code error;
  if (!std::filesystem::is_regular_file(index, error)) return pages;
  pugi::xml_document doc;
  if (const pugi::xml_parse_result parsed = doc.load_file(index.c_str()); !parsed) {
    Log::Error("Sprite pages " + index.string() + ": " + parsed.description());
    return pages;
  }
  for (pugi::xml_node node : doc.child("SpritePages").children("Sprite")) {
    const std::string path = node.attribute("path").as_string();
    const int w = node.attribute("w").as_int(0), h = node.attribute("h").as_int(0);
    const int x = node.attribute("x").as_int(0), y = node.attribute("y").as_int(0);
    const int dw = node.attribute("dw").as_int(w), dh = node.attribute("dh").as_int(h);
    // The part must lie inside the picture. As dw defaults to the full w, an entry with w 8 and x
    // 1 but no dw fails, since 1 + 8 > 8.
    if (path.empty() || path.find("..") != std::string::npos || path.front() == '/' || w <= 0 || h <= 0 ||
        !RuntimePages::Fits(w, h) || x < 0 || y < 0 || dw <= 0 || dh <= 0 || x + dw > w || y + dh > h) {
      Log::Error("Sprite pages " + index.string() + ": bad sprite entry '" + path + "'");
      // One bad entry empties the index, dropping those already read.
      pages.entries_.clear();
      return pages;
    }
    const Rect part{static_cast<float>(x), static_cast<float>(y), static_cast<float>(dw), static_cast<float>(dh)};
    pages.entries_[path] = Entry{w, h, part, {}};
  }
  return pages;
}

std::shared_ptr<Sprite> SpritePages::Find(std::string_view path, std::string name) {
  const auto it = entries_.find(path);
  if (it == entries_.end()) return nullptr;
  // A sprite still held elsewhere is returned under its first name; `name` counts only when a new
  // one is made.
  if (auto live = it->second.sprite.lock()) return live;
  std::filesystem::path file = root_ / std::string(path);
  file += ".png";
  std::error_code error;
  if (!std::filesystem::is_regular_file(file, error)) return nullptr;
  auto sprite = pages_->Add({file, it->second.width, it->second.height, it->second.part}, std::move(name));
  it->second.sprite = sprite;
  return sprite;
}

}  // namespace meow
