#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Texture.h"

namespace meow {

// A large picture (an atlas page) as a texture whose pixels decode on their
// own thread: the size comes from the file's header at once, the pixels by
// the time the first draw reads them. Once the GPU holds a copy the pixels
// are let go; they are decoded again only if something reads them later.
class PageTexture {
 public:
  PageTexture() = delete;

  // nullptr when the file's header cannot be read. A body that fails to
  // decode leaves the texture without pixels (it draws nothing) and logs why.
  // A decode Prefetch started for the same file is taken over.
  static std::shared_ptr<Texture> Load(const std::filesystem::path& png, std::string name);
  // Starts decoding a page that will be loaded soon (main thread only).
  static void Prefetch(const std::filesystem::path& png);
};

}  // namespace meow
