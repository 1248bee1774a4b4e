#pragma once

#include <set>
#include <string_view>
#include <utility>

namespace meow {

// What differs between two stage snapshots (StageRecords::StageSnapshot):
// the placed objects whose records were added, removed or changed (a bubble's
// text counts as its record), those of them that only moved (position,
// scale, draw order or flip), and whether the background record changed.
// Objects whose records are the same on both sides need not be rebuilt.
class StageChanges {
 public:
  // A placed object: its stage group and transform number.
  using Key = std::pair<int, int>;

  // False when either snapshot does not parse (nothing can be kept).
  bool readable = false;
  // Added, removed or changed in what they show: built again.
  std::set<Key> objects;
  // The same thing placed elsewhere: put where the record says.
  std::set<Key> moved;
  bool background = false;

  static StageChanges Between(std::string_view before, std::string_view after);
};

}  // namespace meow
