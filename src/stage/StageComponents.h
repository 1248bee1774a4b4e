#pragma once

namespace meow {

// Registers the stage's component types for layout files.
void RegisterStageComponents();

}  // namespace meow
