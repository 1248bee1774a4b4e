#pragma once

namespace meow {

// Kinds of placed objects; the number is also the stage group and the object index key.
enum class FriendType { Char = 0, BG = 1, Object1 = 2, Object2 = 3, Animal = 4, Bubble = 5, Text = 6 };

}  // namespace meow
