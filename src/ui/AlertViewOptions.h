#pragma once

#include <functional>
#include <string>

namespace meow {

// What the buttons of one alert do and say; built fresh for each alert and
// copied by the alert.
struct AlertViewOptions {
  std::function<void()> cancelButtonDelegate;  // No pressed
  std::function<void()> okButtonDelegate;      // Yes or the single OK pressed
  std::function<void()> dismissDelegate;       // closed in any way
  std::string okButtonText;                    // replaces the Yes label when set
  std::string cancelButtonText;                // replaces the No label when set
  std::string chkButtonText;                   // replaces the OK label when set
};

}  // namespace meow
