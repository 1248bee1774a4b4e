#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "cloud/MainThreadInbox.h"
#include "services/MessagingService.h"

namespace meow {

// The game's side of the push topic: asks the messaging service to
// subscribe or unsubscribe, and brings its answers and messages to the main
// thread, where they are logged (never a token, an id or a message's text)
// and a message's text is shown as the screen's toast.
class PushSubscription {
 public:
  static constexpr std::string_view kTopic = "Nomal";

  explicit PushSubscription(std::shared_ptr<MessagingService> service);
  ~PushSubscription();
  PushSubscription(const PushSubscription&) = delete;
  PushSubscription& operator=(const PushSubscription&) = delete;

  // Requests the topic for the signed-in user `userId`; nothing when no service is configured.
  void Request(bool on, const std::string& userId);
  // Main thread, once a frame.
  void Update();

  // This installation's client name at the service: derived from the user id, never equal to it.
  static std::string ClientId(const std::string& userId);
  // Logs a request's outcome; true only when it completed.
  static bool LogTaskCompletion(const MessagingResult& result, std::string_view operation);

 private:
  static void ShowToast(const std::string& text);

  std::shared_ptr<MessagingService> service_;
  std::shared_ptr<MainThreadInbox> inbox_ = std::make_shared<MainThreadInbox>();
};

}  // namespace meow
