#pragma once

namespace meow {

class Friend;

// Whether the player may place what the stage shows, by the rules of the
// lists that place it: a made character when the making screen offers every
// part it wears; the background and the other kinds when their tab is open
// and their list offers the item unlocked.
class StageOwnership {
 public:
  StageOwnership() = delete;

  static bool OwnsPlaced(const Friend& placed);
  // `usedSeq` is the item number of a kind 1-6 (the background's -1 is none).
  static bool OwnsItem(int groupSeq, int usedSeq);
  static bool OwnsCharacter(int wearSeq);
};

}  // namespace meow
