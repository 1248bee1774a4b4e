#pragma once

#include <cstddef>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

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

  // A transform record whose placement values differ: its key, where it is
  // (its stage group's place among the stage's groups, its own place in the
  // group's transform list) and the values it has after.
  struct Placement {
    Key key;
    size_t groupIndex = 0;
    size_t recordIndex = 0;
    std::vector<std::pair<std::string, std::string>> values;
  };
  // When `after` is `before` character for character but for placement
  // values of one transform record: that record (nothing in the list when
  // the two are the same). Nothing when anything else differs, or when a
  // text is not a compact snapshot of elements and attributes. Looks at
  // little more than the tags' starts: a few microseconds for a full stage.
  static std::optional<std::vector<Placement>> PlacementsBetween(std::string_view before, std::string_view after);
};

}  // namespace meow
