#pragma once

namespace meow {

// Registers every engine component type with its layout-file fields and
// methods. Call once at start-up (again is harmless); game libraries
// register their own types the same way.
void RegisterEngineComponents();

}  // namespace meow
