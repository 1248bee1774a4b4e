#pragma once

#include "engine/ui/LayoutGroup.h"

namespace meow {

// Places children in cells of `cellSize`, `spacing` apart, row by row from
// the upper left. Columns: as many as fit (Flexible), `constraintCount`
// (FixedColumnCount), or enough for `constraintCount` rows (FixedRowCount).
class GridLayoutGroup : public LayoutGroup {
 public:
  enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

  Vec2 cellSize{100, 100};
  Vec2 spacing;
  Constraint constraint = Constraint::Flexible;
  int constraintCount = 2;

  void Arrange() override;
  Vec2 PreferredSize() override;
  // Columns for `count` children at the current width.
  int Columns(int count);
};

}  // namespace meow
