#include "engine/platform/SpritePages.h"

#include <pugixml.hpp>

#include "engine/base/Log.h"
#include "engine/platform/PageTexture.h"

namespace meow {
namespace {

bool SafeImageName(const std::string& image) {
  return !image.empty() && image.find('/') == std::string::npos && image.find('\\') == std::string::npos &&
         image != "." && image != "..";
}

}  // namespace

SpritePages SpritePages::Load(const std::filesystem::path& resourcesRoot) {
  SpritePages pages;
  pages.folder_ = resourcesRoot / "SpritePages";
  const std::filesystem::path index = pages.folder_ / "SpritePages.xml";
  std::error_code error;
  if (!std::filesystem::is_regular_file(index, error)) return pages;
  pugi::xml_document doc;
  if (const pugi::xml_parse_result parsed = doc.load_file(index.c_str()); !parsed) {
    Log::Error("Sprite pages " + index.string() + ": " + parsed.description());
    return pages;
  }
  const pugi::xml_node root = doc.child("SpritePages");
  for (pugi::xml_node page : root.children("Page")) {
    const std::string image = page.attribute("image").as_string();
    if (!SafeImageName(image)) {
      Log::Error("Sprite pages " + index.string() + ": unsafe page image '" + image + "'");
      return SpritePages{};
    }
    pages.pageImages_.push_back(image);
  }
  pages.pages_.resize(pages.pageImages_.size());
  for (pugi::xml_node node : root.children("Sprite")) {
    const std::string path = node.attribute("path").as_string();
    const unsigned page = node.attribute("page").as_uint(~0u);
    const Rect rect{node.attribute("x").as_float(-1), node.attribute("y").as_float(-1),
                    node.attribute("w").as_float(0), node.attribute("h").as_float(0)};
    if (path.empty() || page >= pages.pageImages_.size() || !(rect.x >= 0) || !(rect.y >= 0) ||
        !(rect.width > 0) || !(rect.height > 0)) {
      Log::Error("Sprite pages " + index.string() + ": bad sprite entry '" + path + "'");
      return SpritePages{};
    }
    pages.entries_[path] = Entry{page, rect};
  }
  return pages;
}

std::shared_ptr<Texture> SpritePages::Page(size_t index) {
  if (auto page = pages_[index].lock()) return page;
  auto page = PageTexture::Load(folder_ / pageImages_[index], pageImages_[index]);
  if (!page) Log::Error("Sprite page " + (folder_ / pageImages_[index]).string() + " cannot be read");
  pages_[index] = page;
  return page;
}

std::shared_ptr<Sprite> SpritePages::Find(std::string_view path, std::string name) {
  const auto it = entries_.find(path);
  if (it == entries_.end()) return nullptr;
  auto page = Page(it->second.page);
  const Rect& r = it->second.rect;
  if (!page) return nullptr;
  if (r.x + r.width > static_cast<float>(page->Width()) || r.y + r.height > static_cast<float>(page->Height())) {
    Log::Error("Sprite pages: '" + std::string(path) + "' lies outside its page");
    return nullptr;
  }
  return std::make_shared<Sprite>(std::move(name), std::move(page), r);
}

}  // namespace meow
