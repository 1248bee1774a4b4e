#pragma once

namespace meow {

// Makes the data store's services known to layout files: "XMLManager",
// "LayerManager", "AtlasLoader" (no fields). Call once at start-up.
void RegisterDataComponents();

}  // namespace meow
