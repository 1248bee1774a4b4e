/*
 * Counts taps and rewrites the whole label after each one, with a registration that lets layout
 * files set the label and bind the tap.
 */
#include "engine/layout/DemoTapCounter.h"

#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace meow {

void DemoTapCounter::Tap() {
  ++count_;
  Show();
}

void DemoTapCounter::Show() {
  if (Text* text = label.Get()) text->SetText("Taps: " + std::to_string(count_));
}

void DemoTapCounter::Register() {
  ComponentType<DemoTapCounter>("DemoTapCounter")
      .Field("label",
             [](DemoTapCounter& d, const FieldValue& v) {
               // The callback may run after this component is gone, so it holds a Ref and its own
               // copy of the path.
               Ref<DemoTapCounter> self(&d);
               std::string path = v.String();
               v.ObjectRef([self, path](GameObject* target) {
                 Text* text = target->GetComponent<Text>();
                 if (!text) throw LayoutError("no Text on \"" + path + "\"");
                 if (self) self->label = text;
               });
             })
      .Method("Tap", &DemoTapCounter::Tap);
}

}  // namespace meow
