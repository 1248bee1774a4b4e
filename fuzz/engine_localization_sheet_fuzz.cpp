// Feeds arbitrary bytes as the localisation sheet and looks up and formats
// what it holds.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/base/CompositeFormat.h"
#include "engine/base/Localization.h"
#include "engine/base/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool once = [] {
    meow::Log::RemoveSink(0);
    return true;
  }();
  (void)once;
  std::string_view text(reinterpret_cast<const char*>(data), size);
  if (!meow::Localization::LoadSheet(text)) return 0;
  for (const char* language : {"Korean", "English", "Japanese"}) {
    meow::Localization::SetLanguage(language);
    // The first cell of the input doubles as a key and as a format string.
    std::string key(text.substr(0, text.find_first_of(",\n")));
    std::string value = meow::Localization::Get(key);
    meow::CompositeFormat(value, {std::string("a"), std::string("b")});
  }
  return 0;
}
