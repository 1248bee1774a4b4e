#pragma once

#include <map>
#include <memory>
#include <vector>

#include <SDL.h>

#include "engine/core/Texture.h"

namespace meow {

// GPU copies of textures for one renderer, uploaded on first use and again
// when a texture's version changes (only the rectangles written since, when
// the texture kept them); copies of vanished textures are dropped by Collect().
class TextureCache {
 public:
  explicit TextureCache(SDL_Renderer* renderer) : renderer_(renderer) {}
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  SDL_Texture* Get(const std::shared_ptr<Texture>& texture);
  // While held, a texture that outgrew its copy is not copied again: Get
  // gives nullptr and Outgrown() turns true, until released.
  void HoldOutgrown(bool hold) {
    holdOutgrown_ = hold;
    outgrown_ = false;
  }
  bool Outgrown() const { return outgrown_; }
  // Destroys the copies of textures that outgrew them, for a frame recorded
  // again (nothing recorded names them): their new copies are then made
  // without the old ones beside them.
  void DropOutgrown();
  void Collect();
  void Clear();
  size_t Size() const { return entries_.size(); }

 private:
  struct Entry {
    std::weak_ptr<Texture> source;
    uint64_t version = 0;
    SDL_Texture* gpu = nullptr;
  };
  void Destroy(SDL_Texture* gpu);
  void LetDestroyedGo();
  static constexpr size_t kTrimAfterBytes = size_t{4} << 20;

  SDL_Renderer* renderer_;
  SDL_Texture* blankPixel_ = nullptr;  // binds in place of destroyed copies
  size_t destroyedBytes_ = 0;          // of copies destroyed since LetDestroyedGo
  std::map<const Texture*, Entry> entries_;
  std::vector<SDL_Texture*> retired_;  // replaced copies, destroyed by Collect()
  bool holdOutgrown_ = false;
  bool outgrown_ = false;
};

}  // namespace meow
