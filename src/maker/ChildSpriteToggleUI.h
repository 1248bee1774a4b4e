#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Sprite.h"
#include "engine/ui/Image.h"

namespace meow {

// A strip of sibling images of which one shows its selected sprite.
// With `lastWord` "n" the sprites are base + "_n" / "_p"; with "off",
// base + "_off" / "_on".
class ChildSpriteToggleUI : public Behaviour {
 public:
  // Empty in the layout means: the Image of every child, in sibling order.
  std::vector<Ref<Image>> childImages;
  std::vector<std::string> spName;
  std::vector<std::shared_ptr<Sprite>> nomalSp;
  std::vector<std::shared_ptr<Sprite>> selectedSp;
  int selBtn = 0;
  int prevSel = -1;
  int nowSel = -1;
  std::vector<int> exceptSel;
  std::string lastWord = "n";

  void SetImageToggle(int idx);
  void Refresh();
  void ExceptOne(int exceptNum) { exceptSel.push_back(exceptNum); }

 protected:
  void Start() override;

 private:
  bool IsExcepted(int idx) const;
  void Show(int idx, bool selected);
};

}  // namespace meow
