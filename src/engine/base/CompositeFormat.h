#pragma once

#include "engine/base/FormatArg.h"

#include <string>
#include <string_view>
#include <vector>

namespace meow {

// Fills "{0}", "{1:D2}" ... with the arguments; "{{" and "}}" are literal
// braces. A malformed or out-of-range item stays in the text as written and
// is logged as a warning.
std::string CompositeFormat(std::string_view format, const std::vector<FormatArg>& args);

}  // namespace meow
