#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "data/LayerTable.h"

namespace meow {

// Builds the two part catalog files from the part sprites manifest (CSV
// `sprite,x,y,width,height,link,item_type`; x, y = top-left corner in the
// part frame): item code = group code of the draw order + sprite number,
// kind = the order's namesake, position = the sprite's centre (half sizes in
// whole pixels), link = the linked sprite's item code.
class PartFileGenerator {
 public:
  struct Result {
    std::string partItemData;      // PartItemData.xml
    std::string partItemPosition;  // PartItemPosition.xml
    std::vector<std::string> errors;
    bool Ok() const { return errors.empty(); }
  };

  static Result Generate(const LayerTable& table, std::string_view manifestCsv);
};

}  // namespace meow
