/*
 * Gives layout tests a component that a layout can fill and call by name. Register binds those
 * names to setters and member functions, so it has to run before a layout naming Probe is loaded.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace meow::test {

// A component with one field of each kind the loader handles, recording
// what it saw in Awake and the calls bound to it.
class Probe : public Behaviour {
 public:
  int number = 0;
  std::string label;
  Ref<GameObject> buddy;
  // Stays -1 until Awake runs, so a loaded 0 can be told from an Awake that never came.
  int numberAtAwake = -1;
  bool buddyAtAwake = false;
  std::vector<std::string> calls;

  void Ping() { calls.push_back("Ping"); }
  void Add(int n) { calls.push_back("Add " + std::to_string(n)); }
  // to_string prints six decimals, so 1.5 is recorded as "Scale 1.500000".
  void Scale(float f) { calls.push_back("Scale " + std::to_string(f)); }
  void Named(std::string s) { calls.push_back("Named " + s); }
  void Switch(bool on) { calls.push_back(on ? "Switch on" : "Switch off"); }

  static void Register() {
    ComponentType<Probe>("Probe")
        .Field("number", [](Probe& p, const FieldValue& v) { p.number = v.Int(); })
        .Field("label", [](Probe& p, const FieldValue& v) { p.label = v.String(); })
        .Field("buddy",
               [](Probe& p, const FieldValue& v) {
                 // The object may be handed over after this setter has returned, so the callback
                 // holds a Ref and checks it instead of keeping the address of p.
                 Ref<Probe> self(&p);
                 v.ObjectRef([self](GameObject* o) {
                   if (self) self->buddy = o;
                 });
               })
        .Method("Ping", &Probe::Ping)
        .Method("Add", &Probe::Add)
        .Method("Scale", &Probe::Scale)
        .Method("Named", &Probe::Named)
        .Method("Switch", &Probe::Switch);
  }

 protected:
  void Awake() override {
    numberAtAwake = number;
    buddyAtAwake = static_cast<bool>(buddy);
  }
};

}  // namespace meow::test
