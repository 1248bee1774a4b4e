// Feeds arbitrary bytes as the part sprites manifest to the catalog generator
// and checks that every catalog it accepts reads back.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include <pugixml.hpp>

#include "data/LayerTable.h"
#include "data/PartFileGenerator.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const meow::LayerTable table = [] {
    meow::LayerTable t;
    for (int i = 0; i < 33; ++i) {
      t.Order[static_cast<meow::OrderType>(i)] = i * 3;
      t.Kind[static_cast<meow::KindType>(i)] = i * 3;
    }
    return t;
  }();
  const auto result =
      meow::PartFileGenerator::Generate(table, std::string_view(reinterpret_cast<const char*>(data), size));
  if (result.Ok()) {
    pugi::xml_document parts;
    pugi::xml_document positions;
    if (!parts.load_string(result.partItemData.c_str()) || !positions.load_string(result.partItemPosition.c_str())) {
      std::abort();
    }
  }
  return 0;
}
