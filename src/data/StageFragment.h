#pragma once

#include <memory>
#include <string>
#include <string_view>

#include <pugixml.hpp>

namespace meow {

class StageRecords;

// The stage as a piece of the scene data file: a MAIN element with the seven
// stage groups and, in group 0, only the made characters the stage places.
// Read checks it as strictly as a save: size, parse, groups and value ranges.
class StageFragment {
 public:
  static constexpr size_t kMaxBytes = 1 << 20;
  static constexpr float kMaxCoordinate = 100000.0f;
  static constexpr float kMaxScale = 100.0f;
  static constexpr int kMaxNumber = 1000000;

  static std::string Write(StageRecords& records);
  // The parsed fragment, or null when it breaks any rule.
  static std::unique_ptr<pugi::xml_document> Read(std::string_view text);
};

}  // namespace meow
