#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/InputField.h"
#include "ui/AlertView.h"

namespace meow {

class MainCanvas;

// The slot screen of the main screen: three slot toggles a page over 33
// pages, saving the stage into the selected slot and loading it back.
class SLCanvas : public Behaviour {
 public:
  static constexpr int kSlotsPerPage = 3;
  static constexpr int kLastPage = 32;  // pages 0..32, shown 1..33

  Ref<GameObject> mainCanvasObj;
  Ref<MainCanvas> mainCanvas;
  Ref<Transform> slContentsView;
  std::string slotToggleTemplate = "SlotToggle";
  Ref<InputField> slotNumInputField;
  std::vector<Ref<GameObject>> allToggles;
  bool isSel = false;
  int selectedSlot = 0;
  int slotBoxCount = 0;
  int middleFontsize = AlertView::LFontSize;
  Ref<AlertView> alertView;

  void MakeToggles();
  void InitToggles();
  void UnsetToggleSel();
  void OnToggleValueChange(Ref<GameObject> selImgObj, bool sel, int num);
  void OnLeftArrowClick();
  void OnRightArrowClick();
  void SetSlotNumText();
  void SetInputField();
  void OnSaveClick();
  void OnLoadClick();
  void OnMainButtonClick();
  void ChangeCanvasToMain();
  void InitSelectNum0();

  // The page a typed page number asks for (0-based), or nullopt to keep the
  // current page: empty, not digits or more than two digits.
  static std::optional<int> PageOf(const std::string& typed);

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  void OnPageEdited(const std::string& typed);
  void Notice(std::string_view key);
  void Ask(const std::string& text, std::function<void()> onYes);
  void SaveSlot(int slot);
  void LoadSlot(int slot);

  bool pageListenerAdded_ = false;
};

}  // namespace meow
