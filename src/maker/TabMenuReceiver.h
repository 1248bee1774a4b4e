#pragma once

#include <string>

namespace meow {

// The screen a tab strip serves: opens a tab, or answers a tap on a tab that
// must be bought first. Implemented by the making and the main screens.
class TabMenuReceiver {
 public:
  virtual ~TabMenuReceiver() = default;
  // `nowButtonMenu` is the tab's name, `menuSeq` its code.
  virtual void OnTabMenuClick(const std::string& nowButtonMenu, const std::string& menuSeq) = 0;
  virtual void AlertAD(const std::string& seqName, const std::string& itemSeq) = 0;
};

}  // namespace meow
