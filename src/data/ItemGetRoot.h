#pragma once

namespace meow {

// Where a granted item came from (not stored).
enum class ItemGetRoot { AD = 0, Store = 1, Collection = 2, Wheel = 3, Else = 4 };

}  // namespace meow
