/*
 * Runs the data store as a scene behaviour and spreads its start over frames: the working copies
 * first, the documents a frame later, then one read step per frame. Either routine stops at its
 * first failure and runs the failure handler if there is one. While the game runs, each update
 * puts failed queued saves back.
 */
#include "data/XMLManager.h"

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/SingleInstance.h"

namespace meow {
namespace {

Ref<XMLManager>& Registered() {
  static Ref<XMLManager> instance;
  return instance;
}

}  // namespace

XMLManager* XMLManager::Instance() { return Registered().Get(); }

void XMLManager::Awake() {
  if (!ClaimSingleInstance(*this, Instance())) return;
  Registered() = this;
}

void XMLManager::Update() { ApplyFailedSaves(); }

void XMLManager::OnDestroy() {
  FlushSaves();
  // An instance that lost the claim in Awake is destroyed too and must leave the first one
  // registered.
  if (Instance() == this) Registered() = nullptr;
}

void XMLManager::InitXml(std::function<void()> callback, std::function<void()> onFailed) {
  // Comes before the routine because GetAllPath uses isNew to decide whether save files are kept.
  ReadIsNew();
  StartRoutine(CoInitXml(std::move(callback), std::move(onFailed)));
}

Routine XMLManager::CoInitXml(std::function<void()> callback, std::function<void()> onFailed) {
  GetAllPath();
  co_await NextFrame{};
  if (!LoadXml()) {
    Log::Error("XMLManager: the game's data files cannot be loaded; the start stops here");
    if (onFailed) onFailed();
    co_return;
  }
  co_await NextFrame{};
  StartRoutine(CoReadAllXML(std::move(callback), std::move(onFailed)));
}

Routine XMLManager::CoReadAllXML(std::function<void()> callback, std::function<void()> onFailed) {
  readFailed = false;
  for (int step = 0; step < kReadSteps; ++step) {
    if (!ReadAllXmlStep(step)) {
      readFailed = true;
      if (onFailed) onFailed();
      co_return;
    }
    if (step + 1 < kReadSteps) co_await NextFrame{};
  }
  if (callback) callback();
}

}  // namespace meow
