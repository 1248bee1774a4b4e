#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/InputField.h"
#include "ui/AlertView.h"

namespace meow {

// The paged shelf: three made characters a page over 33 pages, with arrows
// and a page field; a tap on an entry places the character.
class HorizontalViewUI : public Behaviour {
 public:
  static constexpr int kPerPage = 3;
  static constexpr int kLastPage = 32;

  std::string charButtonTemplate = "CharButton";
  Ref<Transform> HorizontalContentView;
  Ref<InputField> charBoxNumField;
  Ref<AlertView> alertView;
  int groupSeq = 0;
  int charBoxCount = 0;

  void CreateCharButton();
  void ClearViewContents();
  void OnLeftArrowClick();
  void OnRightArrowClick();
  void SetSlotNumText();
  void SetInputField();

  // The page of the character `wearSeq` by its place among the made
  // characters (0 when it is not one of them).
  static int PageOfCharacter(int wearSeq);

 protected:
  void OnEnable() override;

 private:
  void OnPageEdited(const std::string& typed);

  bool pageListenerAdded_ = false;
};

}  // namespace meow
