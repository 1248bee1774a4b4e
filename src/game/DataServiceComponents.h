#pragma once

namespace meow {

// Makes the data store's services known to layout files by the names the
// intro scene uses: "XMLManager", "LayerManager", "AtlasLoader" (no fields).
void RegisterDataServiceComponents();

}  // namespace meow
