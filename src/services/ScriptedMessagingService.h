#pragma once

#include <string>
#include <utility>
#include <vector>

#include "services/MessagingService.h"

namespace meow {

// A messaging service for tests: it records every request and answers only
// when the test says so.
class ScriptedMessagingService : public MessagingService {
 public:
  struct Request {
    bool subscribe;
    std::string clientId;
    std::string topic;
    Done done;
  };

  bool available = true;
  std::vector<Request> requests;
  Handlers handlers;

  bool Available() const override { return available; }
  void SetHandlers(Handlers h) override { handlers = std::move(h); }
  void Subscribe(const std::string& clientId, const std::string& topic, Done done) override {
    requests.push_back({true, clientId, topic, std::move(done)});
  }
  void Unsubscribe(const std::string& clientId, const std::string& topic, Done done) override {
    requests.push_back({false, clientId, topic, std::move(done)});
  }
  // Answers the oldest unanswered request.
  void Answer(MessagingResult result);
  void Deliver(PushMessage message) const;

 private:
  size_t answered_ = 0;
};

}  // namespace meow
