/*
 * Answers recorded requests in order and passes pushed messages to the handler.
 */
#include "services/ScriptedMessagingService.h"

namespace meow {

void ScriptedMessagingService::Answer(MessagingResult result) {
  if (answered_ >= requests.size()) return;
  // The callback is moved out and the index advanced first, so it may add requests or call Answer
  // again.
  Done done = std::move(requests[answered_++].done);
  if (done) done(std::move(result));
}

void ScriptedMessagingService::Deliver(PushMessage message) const {
  if (handlers.messageReceived) handlers.messageReceived(std::move(message));
}

}  // namespace meow
