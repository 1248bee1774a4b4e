#pragma once

namespace meow {

class Behaviour;

// For process-wide services, called from Awake: with no live instance yet,
// `self` is kept across scene loads (its root object moves to the persistent
// scene) and true is returned; otherwise `self` destroys its own object and
// false is returned.
bool ClaimSingleInstance(Behaviour& self, const Behaviour* existing);

}  // namespace meow
