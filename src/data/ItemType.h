#pragma once

namespace meow {

// How a catalog item becomes the player's; the number is a row's "item_type".
enum class ItemType { nomalItem = 0, adItem = 1, storeItem = 2, spItem = 3, wheelItem = 4, ad3Item = 5 };

}  // namespace meow
