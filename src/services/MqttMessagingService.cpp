/*
 * Passes topic subscriptions to an MQTT broker and brings each outcome back through the request's
 * callback. Send issues a request at once when connected, otherwise parks it in waiting_;
 * OnConnect moves parked requests through Issue into inFlight_, where Answer finds them by message
 * id. mutex_ guards the state shared by the calling threads and the library's network thread.
 * Callbacks are collected or copied under the lock and run after its release, so one that calls
 * Subscribe does not lock mutex_ twice.
 */
#include "services/MqttMessagingService.h"

#include <mosquitto.h>

#include <string_view>
#include <utility>

#include "engine/base/Log.h"
#include "engine/base/Settings.h"
#include "engine/base/TextScan.h"

namespace meow {
namespace {

constexpr int kKeepAliveSeconds = 30;
// QoS 1 means delivery at least once, so the message handler can see the same message twice.
constexpr int kQos = 1;
constexpr const char* kCertificates = "/etc/ssl/certs";

void InitLibrary() {
  // A static local is initialized once even when threads arrive together, so the library is set up
  // a single time however many services are made.
  static const bool ready = [] {
    mosquitto_lib_init();
    return true;
  }();
  (void)ready;
}

MessagingResult Failed(std::string why) { return {MessagingResult::Status::Failed, {std::move(why)}}; }

// Call it without holding mutex_: done is the caller's code and may use the service again.
void Run(std::vector<std::pair<MessagingService::Done, MessagingResult>>& answers) {
  for (auto& [done, result] : answers) {
    if (done) done(std::move(result));
  }
  answers.clear();
}

}  // namespace

std::optional<MqttBroker> MqttBroker::FromSettings() {
  MqttBroker broker;
  broker.host = Settings::Get("push.host");
  if (broker.host.empty()) return std::nullopt;
  const std::string port = Settings::Get("push.port", "1883");
  const std::optional<int> number = TextScan::Number<int>(port);
  if (!number || *number <= 0 || *number > 65535) {
    Log::Warning("Push: the setting push.port is not a port number; push messages are off");
    return std::nullopt;
  }
  broker.port = *number;
  // Only the exact text "True" turns TLS on; "true" or "1" leaves it off.
  broker.tls = Settings::Get("push.tls", "False") == "True";
  return broker;
}

MqttMessagingService::MqttMessagingService(std::optional<MqttBroker> broker, std::chrono::milliseconds timeout)
    : broker_(std::move(broker)), timeout_(timeout) {
  if (broker_) InitLibrary();
}

MqttMessagingService::~MqttMessagingService() {
  // The lock is released before the library is stopped, because mosquitto_loop_stop waits for the
  // network thread and a callback running there may itself be waiting for mutex_.
  std::unique_lock lock(mutex_);
  mosquitto* client = client_;
  client_ = nullptr;
  lock.unlock();
  if (!client) return;
  // The order matters: the disconnect lets the network thread end, loop_stop without force waits
  // for that, and only then may the client be destroyed.
  mosquitto_disconnect(client);
  mosquitto_loop_stop(client, false);
  mosquitto_destroy(client);
}

void MqttMessagingService::SetHandlers(Handlers handlers) {
  std::lock_guard lock(mutex_);
  handlers_ = std::move(handlers);
}

void MqttMessagingService::Subscribe(const std::string& clientId, const std::string& topic, Done done) {
  // The deadline counts from the call, so time spent in waiting_ for a connection is part of it.
  Send(clientId, {true, topic, std::move(done), Clock::now() + timeout_});
}

void MqttMessagingService::Unsubscribe(const std::string& clientId, const std::string& topic, Done done) {
  Send(clientId, {false, topic, std::move(done), Clock::now() + timeout_});
}

void MqttMessagingService::Send(const std::string& clientId, Request request) {
  std::vector<std::pair<Done, MessagingResult>> answers;
  {
    std::lock_guard lock(mutex_);
    if (!broker_) {
      answers.emplace_back(std::move(request.done), Failed("no push broker is configured"));
    } else {
      // The wanted set changes before the broker answers, so a reconnect in the meantime already
      // follows the latest call.
      if (request.subscribe) {
        subscribed_.insert(request.topic);
      } else {
        subscribed_.erase(request.topic);
      }
      // This can replace the client and reset connected_, so both are looked at only afterwards.
      EnsureClient(clientId);
      if (!client_) {
        answers.emplace_back(std::move(request.done), Failed("the MQTT client could not be made"));
      } else if (connected_) {
        Issue(std::move(request), answers);
      } else {
        waiting_.push_back(std::move(request));
      }
    }
  }
  Run(answers);
}

void MqttMessagingService::EnsureClient(const std::string& clientId) {
  if (client_ && clientId_ == clientId) return;
  if (client_) StopClient();
  clientId_ = clientId;
  // The second argument asks for a clean session: the broker drops the subscriptions when the
  // connection ends, which is why OnConnect makes them again. The last one comes back as self in
  // the callbacks.
  client_ = mosquitto_new(clientId.c_str(), true, this);
  if (!client_) return;
  mosquitto_connect_callback_set(client_, OnConnect);
  mosquitto_disconnect_callback_set(client_, OnDisconnect);
  mosquitto_subscribe_callback_set(client_, OnSubscribe);
  mosquitto_unsubscribe_callback_set(client_, OnUnsubscribe);
  mosquitto_message_callback_set(client_, OnMessage);
  // Waits between reconnect attempts grow exponentially from 1 second to at most 8.
  mosquitto_reconnect_delay_set(client_, 1, 8, true);
  if (broker_->tls && mosquitto_tls_set(client_, nullptr, kCertificates, nullptr, nullptr, nullptr) != MOSQ_ERR_SUCCESS) {
    Log::Warning("Push: TLS could not be set up for the broker connection");
  }
  // The connection is made on the network thread; its outcome comes to OnConnect.
  const int rc = mosquitto_connect_async(client_, broker_->host.c_str(), broker_->port, kKeepAliveSeconds);
  if (rc != MOSQ_ERR_SUCCESS && rc != MOSQ_ERR_ERRNO) {
    Log::Warning(std::string("Push: cannot reach the broker: ") + mosquitto_strerror(rc));
  }
  if (mosquitto_loop_start(client_) != MOSQ_ERR_SUCCESS) {
    Log::Warning("Push: the MQTT network thread could not start");
  }
}

void MqttMessagingService::StopClient() {
  // Called with the lock held: the network thread must not wait for it while stopping.
  mosquitto* client = client_;
  // With client_ cleared, late OnConnect and OnDisconnect calls of the old client return at their
  // first test. mutex_ is free for a while below, so callers must not rely on guarded state they
  // read earlier.
  client_ = nullptr;
  connected_ = false;
  mutex_.unlock();
  mosquitto_disconnect(client);
  mosquitto_loop_stop(client, false);
  mosquitto_destroy(client);
  mutex_.lock();
}

void MqttMessagingService::Issue(Request request, std::vector<std::pair<Done, MessagingResult>>& answers) {
  int mid = 0;
  // mutex_ stays held until inFlight_ has the entry. The acknowledgement may arrive on the network
  // thread right away, and Answer then waits for the lock instead of missing the id.
  const int rc = request.subscribe ? mosquitto_subscribe(client_, &mid, request.topic.c_str(), kQos)
                                   : mosquitto_unsubscribe(client_, &mid, request.topic.c_str());
  if (rc != MOSQ_ERR_SUCCESS) {
    answers.emplace_back(std::move(request.done), Failed(mosquitto_strerror(rc)));
    return;
  }
  inFlight_[mid] = std::move(request);
}

void MqttMessagingService::Tick() {
  std::vector<std::pair<Done, MessagingResult>> answers;
  {
    std::lock_guard lock(mutex_);
    const auto now = Clock::now();
    // An expired request leaves its collection here, so a late acknowledgement finds nothing in
    // Answer and done is not run twice. A deadline equal to now counts as expired.
    std::erase_if(waiting_, [&](Request& r) {
      if (r.deadline > now) return false;
      answers.emplace_back(std::move(r.done), Failed("the broker did not answer in time"));
      return true;
    });
    std::erase_if(inFlight_, [&](auto& entry) {
      if (entry.second.deadline > now) return false;
      answers.emplace_back(std::move(entry.second.done), Failed("the broker did not answer in time"));
      return true;
    });
  }
  Run(answers);
}

void MqttMessagingService::OnConnect(mosquitto* client, void* self, int rc) {
  auto* service = static_cast<MqttMessagingService*>(self);
  std::vector<std::pair<Done, MessagingResult>> answers;
  std::function<void()> token;
  {
    std::lock_guard lock(service->mutex_);
    // A client that was replaced or is being stopped must not change the state of the current one.
    if (client != service->client_) return;
    if (rc != 0) {
      for (Request& r : service->waiting_) answers.emplace_back(std::move(r.done), Failed(mosquitto_connack_string(rc)));
      service->waiting_.clear();
    } else {
      service->connected_ = true;
      token = service->handlers_.tokenReceived;
      // A new session has no subscriptions: the wanted ones are made again,
      // the waiting requests answered by their own.
      std::set<std::string> again = service->subscribed_;
      // A topic with a parked request is left to that request; otherwise its subscription would be
      // sent twice.
      for (const Request& r : service->waiting_) again.erase(r.topic);
      // No message id is kept, so Answer finds no entry for these acknowledgements and drops them.
      for (const std::string& topic : again) mosquitto_subscribe(client, nullptr, topic.c_str(), kQos);
      std::vector<Request> waiting = std::move(service->waiting_);
      service->waiting_.clear();
      for (Request& r : waiting) service->Issue(std::move(r), answers);
    }
  }
  // Runs after each successful connect, reconnects included, so the handler must accept repeated
  // calls.
  if (token) token();
  Run(answers);
}

void MqttMessagingService::OnDisconnect(mosquitto* client, void* self, int rc) {
  auto* service = static_cast<MqttMessagingService*>(self);
  std::vector<std::pair<Done, MessagingResult>> answers;
  {
    std::lock_guard lock(service->mutex_);
    if (client != service->client_) return;
    service->connected_ = false;
    // Requests already sent fail now instead of at their deadline; those in waiting_ stay for the
    // next connect.
    for (auto& [mid, r] : service->inFlight_) answers.emplace_back(std::move(r.done), Failed("the broker connection was lost"));
    service->inFlight_.clear();
  }
  if (rc != 0) Log::Warning("Push: the broker connection was lost; reconnecting");
  Run(answers);
}

void MqttMessagingService::OnSubscribe(mosquitto*, void* self, int mid, int count, const int* grantedQos) {
  // A request names one topic, so the first granted value decides. MQTT grants 0 to 2 and reports
  // a refusal as 128.
  const bool refused = count < 1 || grantedQos[0] > 2;
  static_cast<MqttMessagingService*>(self)->Answer(
      mid, refused ? Failed("the broker refused the subscription") : MessagingResult{MessagingResult::Status::Completed, {}});
}

void MqttMessagingService::OnUnsubscribe(mosquitto*, void* self, int mid) {
  static_cast<MqttMessagingService*>(self)->Answer(mid, {MessagingResult::Status::Completed, {}});
}

void MqttMessagingService::Answer(int mid, MessagingResult result) {
  Done done;
  {
    std::lock_guard lock(mutex_);
    auto it = inFlight_.find(mid);
    // An unknown id is normal: the request timed out in Tick, or OnConnect renewed a subscription.
    if (it == inFlight_.end()) return;
    done = std::move(it->second.done);
    inFlight_.erase(it);
  }
  if (done) done(std::move(result));
}

void MqttMessagingService::OnMessage(mosquitto*, void* self, const mosquitto_message* message) {
  auto* service = static_cast<MqttMessagingService*>(self);
  std::function<void(PushMessage)> handler;
  {
    std::lock_guard lock(service->mutex_);
    handler = service->handlers_.messageReceived;
  }
  if (!handler || !message || !message->topic) return;
  // The library frees the message after the callback, so topic and payload are copied. The payload
  // goes by its length, as it may contain zero bytes; an empty one is passed on as an empty
  // string.
  PushMessage received{message->topic, {}};
  if (message->payload && message->payloadlen > 0)
    received.payload.assign(static_cast<const char*>(message->payload), static_cast<size_t>(message->payloadlen));
  handler(std::move(received));
}

}  // namespace meow
