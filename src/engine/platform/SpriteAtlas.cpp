/*
 * Reads an atlas description into entries and makes their sprites on demand. Load checks every
 * entry before it builds the atlas, so one bad entry rejects the whole file. GetSprite looks in
 * made_ first, then turns an entry into a sprite on the shared pages and keeps it in made_, so
 * later calls return the same object.
 */
#include "engine/platform/SpriteAtlas.h"

#include <pugixml.hpp>

#include <sstream>

#include "engine/base/Log.h"

namespace meow {
namespace {

// A plain file or folder name: no path pieces.
bool PlainName(const std::string& name) {
  return !name.empty() && name.find('/') == std::string::npos && name.find('\\') == std::string::npos &&
         name != "." && name != "..";
}

}  // namespace

std::shared_ptr<Sprite> SpriteAtlas::GetSprite(std::string_view spriteName) const {
  if (auto made = made_.find(spriteName); made != made_.end()) return made->second;
  const auto it = entries_.find(spriteName);
  if (it == entries_.end()) return nullptr;
  const Entry& entry = it->second;
  const std::filesystem::path file = folder_ / entry.file;
  std::error_code error;
  // Failures are not remembered: a sprite whose picture is absent, or which Add does not return,
  // is tried again at the next request.
  if (!std::filesystem::is_regular_file(file, error)) {
    Log::Error("Atlas " + name_ + ": no picture " + file.string() + " for sprite '" + it->first + "'");
    return nullptr;
  }
  auto sprite = pages_->Add({file, entry.width, entry.height, {}}, it->first, entry.pivot, entry.border);
  if (sprite) made_.emplace(it->first, sprite);
  return sprite;
}

std::shared_ptr<SpriteAtlas> SpriteAtlas::Load(const std::filesystem::path& atlasXml, std::string name,
                                               std::shared_ptr<RuntimePages> pages) {
  pugi::xml_document doc;
  const pugi::xml_parse_result parsed = doc.load_file(atlasXml.c_str());
  if (!parsed) {
    Log::Error("Atlas " + atlasXml.string() + ": " + parsed.description());
    return nullptr;
  }
  const pugi::xml_node root = doc.child("SpriteAtlas");
  const std::string folder = root.attribute("folder").as_string();
  // A missing folder attribute reads as an empty string, which PlainName refuses, so it ends here
  // too.
  if (!root || !PlainName(folder)) {
    Log::Error("Atlas " + atlasXml.string() + ": missing or unsafe picture folder");
    return nullptr;
  }
  std::map<std::string, Entry, std::less<>> entries;
  for (pugi::xml_node node : root.children("Sprite")) {
    const std::string spriteName = node.attribute("name").as_string();
    Entry entry;
    entry.file = node.attribute("file").as_string();
    entry.width = node.attribute("w").as_int(0);
    entry.height = node.attribute("h").as_int(0);
    if (spriteName.empty() || !PlainName(entry.file) || !RuntimePages::Fits(entry.width, entry.height)) {
      Log::Error("Atlas " + atlasXml.string() + ": bad sprite entry '" + spriteName + "'");
      return nullptr;
    }
    // The numbers come in the order left, bottom, right, top: "1 2 3 4" sets bottom to 2 and top
    // to 4.
    std::istringstream(node.attribute("border").as_string("0 0 0 0")) >> entry.border.left >> entry.border.bottom >>
        entry.border.right >> entry.border.top;
    entry.pivot = {node.attribute("pivotX").as_float(0.5f), node.attribute("pivotY").as_float(0.5f)};
    // emplace keeps the first entry when two share a name.
    entries.emplace(spriteName, std::move(entry));
  }
  return std::make_shared<SpriteAtlas>(std::move(name), atlasXml.parent_path() / folder, std::move(entries),
                                       std::move(pages));
}

}  // namespace meow
