/*
 * Answers a pointer release by setting the linked label's text, if there is one.
 */
#include "app/DemoCat.h"

namespace meow {

void DemoCat::OnPointerUp() {
  if (status) status->text = "Meow!";
}

}  // namespace meow
