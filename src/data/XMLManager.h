#pragma once

#include <functional>

#include "data/DataStore.h"
#include "engine/core/Behaviour.h"

namespace meow {

// The process-wide data store service. The first instance registers itself
// and survives scene changes; a later one destroys itself.
class XMLManager : public Behaviour, public DataStore {
 public:
  static XMLManager* Instance();

  // Copies the files at once, then loads every document and builds the
  // indexes one step per frame; `callback` runs in the sixth frame after
  // this call. A document that cannot be loaded (`loadFailed`) or a failed
  // read phase (`readFailed`) never calls back and runs `onFailed` instead.
  void InitXml(std::function<void()> callback, std::function<void()> onFailed = nullptr);
  Routine CoInitXml(std::function<void()> callback, std::function<void()> onFailed);
  Routine CoReadAllXML(std::function<void()> callback, std::function<void()> onFailed);

  bool readFailed = false;

 protected:
  void Awake() override;
  // Puts documents whose queued save failed back to their files.
  void Update() override;
  // The end of the game (or of this instance): every queued save reaches its file.
  void OnDestroy() override;
};

}  // namespace meow
