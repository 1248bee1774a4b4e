/*
 * Counts open batches in batchDepth, so nested ones deliver nothing until the outermost ends and
 * flushes the pending list.
 */
#include "engine/core/LifecycleBatch.h"

#include "engine/core/EngineState.h"
#include "engine/core/Lifecycle.h"

namespace meow {

LifecycleBatch::LifecycleBatch() { ++Engine::Current().State().batchDepth; }

LifecycleBatch::~LifecycleBatch() {
  EngineState& state = Engine::Current().State();
  if (--state.batchDepth == 0) Lifecycle::FlushPending(state);
}

}  // namespace meow
