/*
 * Turns paths below Root() into textures, sprites, atlases, audio clips and fonts. Most loaders
 * look in a map keyed by path, then locate and decode the file and keep the result; a failure is
 * not kept, so the next call tries again. Sprites come from shared pages where possible and from a
 * texture of their own otherwise. The maps sit in one Caches object without a lock, so calls from
 * several threads must not overlap.
 */
#include "engine/platform/Resources.h"

#include <algorithm>
#include <map>
#include <optional>
#include <string>

#include "engine/base/Log.h"
#include "engine/base/Paths.h"
#include "engine/platform/FontLocator.h"
#include "engine/platform/PngCodec.h"
#include "engine/platform/SpritePages.h"

namespace meow {
namespace {

struct Caches {
  // std::less<> lets find take a string_view without building a string first.
  std::map<std::string, std::shared_ptr<Texture>, std::less<>> textures;
  std::map<std::string, std::shared_ptr<Sprite>, std::less<>> sprites;
  std::map<std::string, std::shared_ptr<SpriteAtlas>, std::less<>> atlases;
  std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> clips;
  std::optional<SpritePages> pages;  // read on the first sprite load
  // The root that pages was read from; Pages() reads again when Root() has moved on.
  std::filesystem::path pagesRoot;
  // Stage pictures, pictures made at run time and atlas sprites share these.
  std::shared_ptr<RuntimePages> runtimePages = std::make_shared<RuntimePages>();
};


Caches& Cache() {
  static Caches caches;
  return caches;
}

// The reference holds until the pages are read again or Clear() drops them, so take it afresh for
// each use.
SpritePages& Pages() {
  Caches& c = Cache();
  if (!c.pages || c.pagesRoot != Resources::Root()) {
    c.pagesRoot = Resources::Root();
    c.pages = SpritePages::Load(c.pagesRoot, c.runtimePages);
  }
  return *c.pages;
}

// Accepts relative paths with forward slashes whose pieces are neither empty nor dots: "ui/icon"
// passes, "/ui", "ui//icon" and "../icon" do not.
bool SafePath(std::string_view path) {
  if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos ||
      path.find('\0') != std::string_view::npos) {
    return false;
  }
  size_t start = 0;
  // The <= lets a trailing slash show up as an empty last piece: for "ui/" start reaches 3, the
  // size, and the path is refused.
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    const std::string_view piece = path.substr(start, end - start);
    if (piece.empty() || piece == "." || piece == "..") return false;
    start = end + 1;
  }
  return true;
}

// Also the order of preference when one clip exists in several formats.
constexpr std::string_view kAudioExtensions[] = {".wav", ".ogg", ".flac"};

// The last part of a resource path, the name the asset goes by.
std::string NameOf(std::string_view path) { return std::filesystem::path(std::string(path)).filename().string(); }

template <class Map>
void DropUnused(Map& map) {
  for (auto it = map.begin(); it != map.end();) {
    // A count of one means the map is the last holder.
    if (it->second.use_count() <= 1) it = map.erase(it);
    else ++it;
  }
}

}  // namespace

std::filesystem::path Resources::Root() { return Paths::AssetsPath() / "Resources"; }

std::optional<std::filesystem::path> Resources::Locate(std::string_view path, std::string_view extension) {
  if (!SafePath(path)) return std::nullopt;
  std::filesystem::path file = Root() / std::string(path);
  // Appended, not replaced, so a dot in the name survives: "icon.v2" becomes "icon.v2.png".
  file += std::string(extension);
  // With an error code a failed file check counts as not found instead of throwing.
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;
  return file;
}

std::shared_ptr<Texture> Resources::LoadTexture(std::string_view path) {
  auto& cache = Cache().textures;
  if (auto it = cache.find(path); it != cache.end()) return it->second;
  auto file = Locate(path, ".png");
  if (!file) return nullptr;
  auto image = PngCodec::ReadFile(*file);
  if (!image) return nullptr;
  const std::string name = NameOf(path);
  auto texture = std::make_shared<Texture>(name, image->width, image->height, std::move(image->pixels));
  // Once a renderer holds its copy the pixels go; they are read again only if asked for.
  texture->SetReload([file = *file, width = image->width, height = image->height] {
    auto again = PngCodec::ReadFile(file);
    // The file may have changed since the first read; pixels of another size would not fit the
    // width and height the texture was made with.
    if (again && again->width == width && again->height == height) return std::move(again->pixels);
    Log::Error("Picture " + file.string() + " cannot be read again; it draws nothing");
    return std::vector<uint8_t>{};
  });
  cache.emplace(std::string(path), texture);
  return texture;
}

std::shared_ptr<Sprite> Resources::AddToSpritePage(int width, int height, std::vector<uint8_t> rgba, std::string name) {
  return Cache().runtimePages->Add(width, height, std::move(rgba), std::move(name));
}

bool Resources::IsSpritePage(const Texture& texture) { return Cache().runtimePages->Holds(texture); }

void Resources::PlacePicturesAfresh() { Cache().runtimePages->PlaceAfresh(); }

std::shared_ptr<Sprite> Resources::LoadSprite(std::string_view path) {
  auto& cache = Cache().sprites;
  if (auto it = cache.find(path); it != cache.end()) return it->second;
  // The page lookup does not go through Locate, so the path is checked here as well.
  if (!SafePath(path)) return nullptr;
  // Not kept here: a page sprite lives while it is used, its page with it.
  if (auto onPage = Pages().Find(path, NameOf(path))) return onPage;
  auto texture = LoadTexture(path);
  if (!texture) return nullptr;
  // With no page to draw from, the sprite covers the whole picture.
  auto sprite = std::make_shared<Sprite>(texture->Name(), texture,
                                         Rect{0, 0, static_cast<float>(texture->Width()),
                                              static_cast<float>(texture->Height())});
  cache.emplace(std::string(path), sprite);
  return sprite;
}

std::shared_ptr<SpriteAtlas> Resources::LoadAtlas(std::string_view path) {
  auto& cache = Cache().atlases;
  if (auto it = cache.find(path); it != cache.end()) return it->second;
  auto file = Locate(path, ".atlas.xml");
  if (!file) return nullptr;
  auto atlas = SpriteAtlas::Load(*file, NameOf(path), Cache().runtimePages);
  if (atlas) cache.emplace(std::string(path), atlas);
  return atlas;
}

// Loads before it returns, so the request already holds its asset, which is null when the atlas
// could not be loaded.
std::shared_ptr<Resources::AtlasRequest> Resources::LoadAtlasAsync(std::string_view path) {
  auto request = std::make_shared<AtlasRequest>();
  request->asset = LoadAtlas(path);
  return request;
}

std::shared_ptr<AudioClip> Resources::LoadAudioClip(std::string_view path) {
  auto& cache = Cache().clips;
  if (auto it = cache.find(path); it != cache.end()) return it->second;
  for (std::string_view extension : kAudioExtensions) {
    auto file = Locate(path, extension);
    if (!file) continue;
    auto clip = AudioClip::Load(*file, NameOf(path));
    // A file that is found but does not load ends the search; the remaining extensions are not
    // tried.
    if (!clip) return nullptr;
    cache.emplace(std::string(path), clip);
    return clip;
  }
  return nullptr;
}

// Looks at the folder itself, not at its subfolders. A folder that cannot be opened gives an empty
// list, and clips that fail to load are left out.
std::vector<std::shared_ptr<AudioClip>> Resources::LoadAllAudioClips(std::string_view folder) {
  std::vector<std::shared_ptr<AudioClip>> clips;
  if (!SafePath(folder)) return clips;
  std::error_code ec;
  std::vector<std::string> stems;
  for (const auto& entry : std::filesystem::directory_iterator(Root() / std::string(folder), ec)) {
    const std::string ext = entry.path().extension().string();
    if (entry.is_regular_file() && std::ranges::find(kAudioExtensions, ext) != std::end(kAudioExtensions)) {
      stems.push_back(entry.path().stem().string());
    }
  }
  // Directory order is unspecified, so sorting makes the result repeatable. It also brings doubles
  // together for unique: "hit.wav" and "hit.ogg" leave one "hit", which LoadAudioClip resolves to
  // the .wav.
  std::sort(stems.begin(), stems.end());
  stems.erase(std::unique(stems.begin(), stems.end()), stems.end());
  for (const std::string& stem : stems) {
    if (auto clip = LoadAudioClip(std::string(folder) + "/" + stem)) clips.push_back(clip);
  }
  return clips;
}

// The slash decides: "en" is taken as a language, "fonts/main" as a file. A font directly below
// Root() therefore cannot be named by its bare file name.
std::optional<FontFace> Resources::LoadFont(std::string_view pathOrLanguage) {
  if (pathOrLanguage.find('/') == std::string_view::npos) return FontLocator::ForLanguage(pathOrLanguage);
  for (std::string_view extension : {".ttf", ".otf", ".ttc"}) {
    if (auto file = Locate(pathOrLanguage, extension)) return FontFace{*file, 0};
  }
  return std::nullopt;
}

// Textures go last: one that was held by a dropped sprite is down to the map's own reference by
// then and can go in the same call.
void Resources::UnloadUnused() {
  Caches& c = Cache();
  DropUnused(c.sprites);
  DropUnused(c.atlases);
  DropUnused(c.clips);
  DropUnused(c.textures);
}

// Assets still in use elsewhere live on through their shared pointers, but loading the same path
// again can make a second copy. runtimePages stays, while pages is read again on the next sprite
// load that needs it.
void Resources::Clear() {
  Caches& c = Cache();
  c.sprites.clear();
  c.atlases.clear();
  c.clips.clear();
  c.textures.clear();
  c.pages.reset();
}

}  // namespace meow
