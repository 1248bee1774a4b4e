#pragma once

#include <string>

namespace meow {

class AlertView;

// Opens a web page in the desktop's browser; when none can be started the
// player is shown the address in `alert` instead.
class WebLink {
 public:
  WebLink() = delete;

  static bool Open(const std::string& url, AlertView* alert);
};

}  // namespace meow
