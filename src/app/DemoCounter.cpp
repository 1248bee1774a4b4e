/*
 * Counts each call even without a label, and shows the total when one is linked.
 */
#include "app/DemoCounter.h"

#include <string>

namespace meow {

void DemoCounter::Increment() {
  ++count;
  if (label) label->text = "Taps: " + std::to_string(count);
}

}  // namespace meow
