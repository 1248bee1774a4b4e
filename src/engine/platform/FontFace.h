#pragma once

#include <filesystem>

namespace meow {

// A font file and the face index inside it (collections such as .ttc hold several).
struct FontFace {
  std::filesystem::path file;
  int index = 0;
  bool operator==(const FontFace&) const = default;
};

}  // namespace meow
