#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

namespace meow {

class VerticalViewUI;

// The text colour panel: twelve swatches; the chosen index is stored in the
// preferences and recolours the bubble list's colour button. A release of
// the pointer anywhere outside the panel closes it.
class FontSettingView : public Behaviour {
 public:
  static constexpr const char* kPanelTag = "FontSettingGroup";
  static constexpr const char* kDismissTag = "DismissButton";

  Ref<GameObject> goFontSettingPanel;
  std::vector<Ref<Image>> checkColorImg;
  Ref<GameObject> currentObj;
  Ref<VerticalViewUI> verticalViewUI;
  int prevColBtn = 0;
  int prevSizeBtn = 0;

  void OnColorButtonClick(int i);
  void DisMiss();

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  void Tint(int index, Color color);

  uint64_t openedFrame_ = 0;
};

}  // namespace meow
