#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "services/LocalDateTime.h"

namespace meow {

// Date-time texts of the user file. Written as "yyyy-MM-dd HH:mm:ss"; read
// also in the regional forms phones write, such as "12/23/2026 4:06:43 PM",
// "2026. 12. 23. 오후 4:06:43", "2026/12/23 16:06:43" or "23.12.2026 16:06:43".
class DateTimeText {
 public:
  DateTimeText() = delete;
  static std::string Format(const LocalDateTime& time);
  static std::optional<LocalDateTime> Parse(std::string_view text);
};

}  // namespace meow
