/*
 * Gives three data components their registry names, skipping a name that is already there, so an
 * earlier registration stays in place and a repeated call adds nothing.
 */
#include "game/DataServiceComponents.h"

#include "data/AtlasLoader.h"
#include "data/LayerManager.h"
#include "data/XMLManager.h"
#include "engine/core/ComponentRegistry.h"

namespace meow {

void RegisterDataServiceComponents() {
  if (!ComponentRegistry::Find("XMLManager")) ComponentType<XMLManager>("XMLManager");
  if (!ComponentRegistry::Find("LayerManager")) ComponentType<LayerManager>("LayerManager");
  if (!ComponentRegistry::Find("AtlasLoader")) ComponentType<AtlasLoader>("AtlasLoader");
}

}  // namespace meow
