/*
 * Recolours one image of the row, ignoring an index out of range or an empty reference.
 */
#include "maker/ArrowImageUI.h"

namespace meow {

void ArrowImageUI::SetImageColor(int i, Color color) {
  if (i < 0 || i >= static_cast<int>(images.size())) return;
  if (Image* image = images[static_cast<size_t>(i)].Get()) image->color = color;
}

}  // namespace meow
