#pragma once

#include <functional>
#include <string>
#include <vector>

namespace meow {

// The outcome of one subscription request.
struct MessagingResult {
  enum class Status { Completed, Canceled, Failed };
  Status status = Status::Failed;
  std::vector<std::string> errors;  // what went wrong, for the log
};

struct PushMessage {
  std::string topic;
  std::string payload;
};

// Push messages on topics. Completions and the handlers may run on the
// service's own thread; callers hand them to their main thread.
class MessagingService {
 public:
  using Done = std::function<void(MessagingResult)>;
  struct Handlers {
    std::function<void()> tokenReceived;  // the service registered this client
    std::function<void(PushMessage)> messageReceived;
  };

  virtual ~MessagingService() = default;

  // False when no service is configured: requests are not made.
  virtual bool Available() const = 0;
  virtual void SetHandlers(Handlers handlers) = 0;
  // `clientId` names this installation's client at the service.
  virtual void Subscribe(const std::string& clientId, const std::string& topic, Done done) = 0;
  virtual void Unsubscribe(const std::string& clientId, const std::string& topic, Done done) = 0;
  // Main thread, once a frame: ends requests that waited too long.
  virtual void Tick() {}
};

}  // namespace meow
