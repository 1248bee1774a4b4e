#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>

namespace meow::test {

// A temporary path of this process: tests run in parallel processes.
inline std::filesystem::path TempPath(const std::string& name) {
  const std::filesystem::path p(name);
  return std::filesystem::temp_directory_path() /
         (p.stem().string() + "_" + std::to_string(getpid()) + p.extension().string());
}

}  // namespace meow::test
