#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/Sprite.h"
#include "engine/platform/AudioClip.h"
#include "engine/platform/FontFace.h"
#include "engine/platform/SpriteAtlas.h"

namespace meow {

// Packaged resources by path, below `<assets>/Resources`, without extension:
// "Sprites/Background/3" is Resources/Sprites/Background/3.png,
// "SpriteAtlas/AllUIAtlas0" is Resources/SpriteAtlas/AllUIAtlas0.atlas.xml,
// "Sounds/button" is Resources/Sounds/button.wav (or .ogg, .flac).
// Loads are cached; a missing resource yields nullptr and is not logged here.
class Resources {
 public:
  // An atlas load handed out as a request; loads finish at once on this platform.
  struct AtlasRequest {
    bool isDone = true;
    std::shared_ptr<SpriteAtlas> asset;
  };

  static std::filesystem::path Root();  // <assets>/Resources

  // A single picture as a sprite: pivot at the centre, 100 pixels per unit.
  // Pictures the content build lists for sprite pages are cut from a run-time
  // page when first drawn; the same sprite comes back while one is held.
  static std::shared_ptr<Sprite> LoadSprite(std::string_view path);
  // A picture made at run time, placed on the shared sprite pages with the
  // stage's pictures (so they draw together); nullptr when it cannot fit.
  static std::shared_ptr<Sprite> AddToSpritePage(int width, int height, std::vector<uint8_t> rgba, std::string name);
  // True when `texture` is one of the shared sprite pages.
  static bool IsSpritePage(const Texture& texture);
  // Every picture on the shared pages takes a new place when next drawn
  // (RuntimePages::PlaceAfresh), for a scene just loaded.
  static void PlacePicturesAfresh();
  static std::shared_ptr<Texture> LoadTexture(std::string_view path);
  static std::shared_ptr<SpriteAtlas> LoadAtlas(std::string_view path);
  static std::shared_ptr<AtlasRequest> LoadAtlasAsync(std::string_view path);
  // The clip is named after the last piece of the path ("button").
  static std::shared_ptr<AudioClip> LoadAudioClip(std::string_view path);
  // Every clip directly inside a folder, sorted by file name.
  static std::vector<std::shared_ptr<AudioClip>> LoadAllAudioClips(std::string_view folder);
  // "Fonts/Name" (a .ttf/.otf/.ttc under Resources) or a language name
  // ("Korean", "English", "Japanese") for an installed system face.
  static std::optional<FontFace> LoadFont(std::string_view pathOrLanguage);

  // Forgets cached resources nobody else holds.
  static void UnloadUnused();
  static void Clear();

  // The file for a path and extension, or nullopt when the path is unsafe
  // (absolute, "..", empty pieces) or no such file exists.
  static std::optional<std::filesystem::path> Locate(std::string_view path, std::string_view extension);
};

}  // namespace meow
