#pragma once

namespace meow {

// Registers the character maker's component types for layout files.
void RegisterMakerComponents();

}  // namespace meow
