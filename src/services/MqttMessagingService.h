#pragma once

#include <chrono>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "services/MessagingService.h"

struct mosquitto;
struct mosquitto_message;

namespace meow {

// Where the broker is: host, port and whether to speak TLS (checked against
// the system's certificate authorities).
struct MqttBroker {
  std::string host;
  int port = 1883;
  bool tls = false;

  // From the settings "push.host", "push.port", "push.tls"; nullopt when no host is set.
  static std::optional<MqttBroker> FromSettings();
};

// Topic subscriptions on an MQTT broker through libmosquitto. The library's
// network thread connects, reconnects and runs the callbacks; a request made
// before the connection is up waits for it, and Tick fails requests that get
// no answer within `timeout`.
class MqttMessagingService : public MessagingService {
 public:
  explicit MqttMessagingService(std::optional<MqttBroker> broker,
                                std::chrono::milliseconds timeout = std::chrono::seconds(10));
  ~MqttMessagingService() override;
  MqttMessagingService(const MqttMessagingService&) = delete;
  MqttMessagingService& operator=(const MqttMessagingService&) = delete;

  bool Available() const override { return broker_.has_value(); }
  void SetHandlers(Handlers handlers) override;
  void Subscribe(const std::string& clientId, const std::string& topic, Done done) override;
  void Unsubscribe(const std::string& clientId, const std::string& topic, Done done) override;
  void Tick() override;

 private:
  using Clock = std::chrono::steady_clock;
  struct Request {
    bool subscribe = true;
    std::string topic;
    Done done;
    Clock::time_point deadline;
  };

  void Send(const std::string& clientId, Request request);
  // With the lock held: starts a client for `clientId` unless it is the current one.
  void EnsureClient(const std::string& clientId);
  void StopClient();
  // With the lock held: sends the request, or answers it at once when sending fails.
  void Issue(Request request, std::vector<std::pair<Done, MessagingResult>>& answers);

  static void OnConnect(mosquitto*, void* self, int rc);
  static void OnDisconnect(mosquitto*, void* self, int rc);
  static void OnSubscribe(mosquitto*, void* self, int mid, int count, const int* grantedQos);
  static void OnUnsubscribe(mosquitto*, void* self, int mid);
  static void OnMessage(mosquitto*, void* self, const mosquitto_message* message);
  void Answer(int mid, MessagingResult result);

  std::optional<MqttBroker> broker_;
  std::chrono::milliseconds timeout_;
  std::mutex mutex_;
  Handlers handlers_;
  mosquitto* client_ = nullptr;
  std::string clientId_;
  bool connected_ = false;
  std::vector<Request> waiting_;        // until the connection is up
  std::map<int, Request> inFlight_;     // by message id
  std::set<std::string> subscribed_;    // subscribed again after a reconnect
};

}  // namespace meow
