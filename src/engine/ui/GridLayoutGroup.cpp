/*
 * Derives columns and rows from the child count, then either reports the space they need or places
 * the children. PreferredSize() and Arrange() share Columns(), which in the Flexible case reads
 * the current width, so the preferred height depends on the width already set.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"

namespace meow {

int GridLayoutGroup::Columns(int count) {
  int n = std::max(count, 1);
  int k = std::max(constraintCount, 1);
  switch (constraint) {
    case Constraint::FixedColumnCount:
      return k;
    case Constraint::FixedRowCount:
      // Rounds up: 7 children in 3 rows need (7 + 3 - 1) / 3 = 3 columns.
      return (n + k - 1) / k;
    case Constraint::Flexible:
      break;
  }
  RectTransform* self = Self();
  float inner = (self ? self->Size().x : 0) - padding.left - padding.right;
  // A row of n cells has n - 1 gaps, so one extra gap makes the width divisible: 320 wide with
  // cells of 100 and gaps of 10 gives 330 / 110 = 3. The 0.001 keeps rounding error from losing a
  // column on an exact fit.
  int fit = static_cast<int>(std::floor((inner + spacing.x + 0.001f) / (cellSize.x + spacing.x)));
  return std::max(fit, 1);
}

Vec2 GridLayoutGroup::PreferredSize() {
  int count = static_cast<int>(LayoutChildren().size());
  int cols = std::clamp(Columns(count), 1, std::max(count, 1));
  int rows = count == 0 ? 0 : (count + cols - 1) / cols;
  auto extent = [](int cells, float cell, float gap) { return cells == 0 ? 0 : cells * cell + (cells - 1) * gap; };
  return {padding.left + padding.right + extent(count == 0 ? 0 : cols, cellSize.x, spacing.x),
          padding.top + padding.bottom + extent(rows, cellSize.y, spacing.y)};
}

void GridLayoutGroup::Arrange() {
  RectTransform* self = Self();
  if (!self) return;
  const auto& children = LayoutChildren();
  int count = static_cast<int>(children.size());
  if (count == 0) return;
  // Columns beyond the child count are dropped, so 2 children in a 5-column grid are aligned as a
  // block 2 cells wide.
  int cols = std::clamp(Columns(count), 1, count);
  int rows = (count + cols - 1) / cols;
  Vec2 size = self->Size();
  Vec2 align = AlignmentFraction();
  float usedW = cols * cellSize.x + (cols - 1) * spacing.x;
  float usedH = rows * cellSize.y + (rows - 1) * spacing.y;
  float x0 = padding.left + (size.x - padding.left - padding.right - usedW) * align.x;
  float y0 = padding.top + (size.y - padding.top - padding.bottom - usedH) * align.y;
  for (int i = 0; i < count; ++i) {
    int col = i % cols, row = i / cols;
    Place(*children[static_cast<size_t>(i)], x0 + col * (cellSize.x + spacing.x), y0 + row * (cellSize.y + spacing.y),
          cellSize.x, cellSize.y);
  }
}

}  // namespace meow
