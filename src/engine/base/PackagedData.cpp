/*
 * Checks a relative path as text, then reads the file below the assets folder.
 */
#include "engine/base/PackagedData.h"

#include "engine/base/AtomicFile.h"
#include "engine/base/Log.h"
#include "engine/base/Paths.h"

#include <algorithm>

namespace meow {

bool PackagedData::IsSafeRelativePath(std::string_view relativePath) {
  // An absolute path would replace the assets folder when joined with "/".
  if (relativePath.empty() || relativePath.front() == '/' || relativePath.find('\0') != std::string_view::npos)
    return false;
  size_t start = 0;
  while (start <= relativePath.size()) {
    const size_t end = std::min(relativePath.find('/', start), relativePath.size());
    // Compares whole parts between slashes: "a/../b" is refused, while "a..b" is an ordinary name.
    if (relativePath.substr(start, end - start) == "..") return false;
    start = end + 1;
  }
  return true;
}

std::optional<std::string> PackagedData::Read(std::string_view relativePath) {
  if (!IsSafeRelativePath(relativePath)) {
    Log::Warning("PackagedData: refused path \"" + std::string(relativePath) + "\"");
    return std::nullopt;
  }
  return AtomicFile::ReadAll(Paths::AssetsPath() / relativePath);
}

}  // namespace meow
