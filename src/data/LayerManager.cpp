/*
 * Reads the packaged layer table once, when the first instance awakes, and publishes it for the
 * conversion helpers. Awake claims the single-instance place before it registers and loads, so a
 * duplicate never reloads the table.
 */
#include "data/LayerManager.h"

#include "engine/base/Log.h"
#include "engine/base/PackagedData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/SingleInstance.h"

namespace meow {
namespace {

Ref<LayerManager>& Registered() {
  static Ref<LayerManager> instance;
  return instance;
}

}  // namespace

LayerManager* LayerManager::Instance() { return Registered().Get(); }

bool LayerManager::LoadPackagedTable() {
  const auto text = PackagedData::Read(kTablePath);
  if (!text) {
    Log::Error(std::string("LayerManager: ") + kTablePath + " cannot be read");
    return false;
  }
  auto table = LayerTable::Parse(*text);
  if (!table) return false;
  const auto problems = table->Problems();
  for (const std::string& problem : problems) Log::Error("LayerManager: " + problem);
  // A table that parses but breaks a rule still becomes current; only the result reports it.
  LayerTable::SetCurrent(std::move(*table));
  return problems.empty();
}

void LayerManager::Awake() {
  if (!ClaimSingleInstance(*this, Instance())) return;
  Registered() = this;
  LoadPackagedTable();
}

void LayerManager::OnDestroy() {
  // A duplicate being destroyed must not unregister the first instance.
  if (Instance() == this) Registered() = nullptr;
}

}  // namespace meow
