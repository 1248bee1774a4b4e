// Feeds arbitrary bytes as a layout file: parse, build as a template under a
// fresh engine, step a frame and tear it down.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/LifecycleBatch.h"
#include "engine/layout/EngineComponents.h"
#include "engine/layout/LayoutBuilder.h"
#include "engine/layout/LayoutDocument.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool once = [] {
    meow::Log::RemoveSink(0);  // keep the fuzzer's output readable
    meow::RegisterEngineComponents();
    return true;
  }();
  (void)once;
  std::string error;
  auto doc = meow::LayoutDocument::Parse(std::string(reinterpret_cast<const char*>(data), size), "fuzz.xml", &error);
  if (!doc) return 0;
  meow::Engine engine;
  {
    meow::LifecycleBatch batch;
    meow::LayoutBuilder::BuildPrefab(*doc, nullptr, &error);
  }
  engine.Step(1.0 / 60);
  return 0;
}
