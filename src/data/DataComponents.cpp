/*
 * Ties component classes to the names layout files use; changing a string here breaks layouts that
 * contain it.
 */
#include "data/DataComponents.h"

#include "data/AtlasLoader.h"
#include "data/LayerManager.h"
#include "data/XMLManager.h"
#include "engine/core/ComponentRegistry.h"

namespace meow {

void RegisterDataComponents() {
  ComponentType<XMLManager>("XMLManager");
  ComponentType<LayerManager>("LayerManager");
  ComponentType<AtlasLoader>("AtlasLoader");
}

}  // namespace meow
