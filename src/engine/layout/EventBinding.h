#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Event.h"

namespace meow {

// Event bindings in layout files: "Path/To/Object:Type.Method" or with a
// fixed argument "Path:Type.Method(3)" (int, float with ".", True/False,
// 'text' or "text"); several separated by ";". Without a fixed argument a
// method receives the event's own value (a toggle's bool, a field's text).
class EventBinding {
 public:
  struct Target {
    std::string path, type, method;
    MethodArg arg;
    bool hasArg = false;
  };

  // Throws LayoutError on malformed text.
  static std::vector<Target> Parse(std::string_view text);
  // The bound call; throws LayoutError when the object, component or method is missing.
  static std::function<void(const MethodArg&)> Resolve(const Target& target, LayoutContext& context);

  template <class... Args>
  static void Bind(const FieldValue& value, Event<Args...>& event) {
    LayoutContext& context = value.Context();
    for (Target target : Parse(value.Text())) {
      context.Defer([target, &event, &context] {
        auto call = Resolve(target, context);
        event.AddListener([call, target](Args... args) { call(target.hasArg ? target.arg : Dynamic(args...)); });
      });
    }
  }

 private:
  static MethodArg Dynamic() { return {}; }
  template <class A>
  static MethodArg Dynamic(const A& a) {
    if constexpr (std::is_same_v<A, bool> || std::is_same_v<A, int> || std::is_same_v<A, float> ||
                  std::is_same_v<A, std::string>) {
      return a;
    } else {
      return {};
    }
  }
};

}  // namespace meow
