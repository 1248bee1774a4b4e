/*
 * Links a messaging service to the game's main thread. The service's callbacks do no work
 * themselves but post it to an inbox, and Update, called each frame, lets the service tick and
 * then runs what was posted. Incoming messages are cleaned and shown as a toast, while answers to
 * Request are logged. The callbacks hold the inbox weakly, so one that arrives after this object
 * is gone does nothing.
 */
#include "cloud/PushSubscription.h"

#include <utility>

#include "cloud/PushMessageText.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "services/Crypto.h"
#include "ui/SAlertViewUI.h"

namespace meow {

PushSubscription::PushSubscription(std::shared_ptr<MessagingService> service) : service_(std::move(service)) {
  if (!service_) return;
  // A weak pointer rather than `this` or a shared one: the service may keep the handlers longer
  // than this object lives, and they must neither use it afterwards nor keep its inbox alive.
  std::weak_ptr<MainThreadInbox> inbox = inbox_;
  MessagingService::Handlers handlers;
  handlers.tokenReceived = [inbox] {
    if (auto box = inbox.lock()) box->Post([] { Log::Info("Received Registration Token"); });
  };
  handlers.messageReceived = [inbox](PushMessage message) {
    auto box = inbox.lock();
    if (!box) return;
    // Topic and payload are moved into the posted work, because the message is gone by the time
    // the main thread runs it.
    box->Post([topic = std::move(message.topic), payload = std::move(message.payload)] {
      Log::Info("Received a new message on topic " + topic + " (" + std::to_string(payload.size()) + " bytes)");
      const std::string text = PushMessageText::Clean(payload);
      // A payload with nothing left after cleaning is logged but shows no toast.
      if (!text.empty()) ShowToast(text);
    });
  };
  service_->SetHandlers(std::move(handlers));
}

PushSubscription::~PushSubscription() {
  // The service is shared and can outlive this object, so its handlers are replaced with empty
  // ones.
  if (service_) service_->SetHandlers({});
}

void PushSubscription::Request(bool on, const std::string& userId) {
  if (!service_ || !service_->Available()) {
    Log::Warning("Push: no message broker is configured; the choice is kept for later");
    return;
  }
  std::weak_ptr<MainThreadInbox> inbox = inbox_;
  auto done = [inbox](MessagingResult result) {
    // The answer goes through the inbox too, so logging happens in Update; if this object is
    // destroyed first, the answer is dropped.
    if (auto box = inbox.lock()) box->Post([result = std::move(result)] { LogTaskCompletion(result, "SubscribeAsync"); });
  };
  const std::string client = ClientId(userId);
  const std::string topic(kTopic);
  if (on) {
    service_->Subscribe(client, topic, std::move(done));
  } else {
    service_->Unsubscribe(client, topic, std::move(done));
  }
}

void PushSubscription::Update() {
  // Ticking comes first so that anything the service posts during the tick runs in the same frame.
  if (service_) service_->Tick();
  inbox_->RunPosted();
}

std::string PushSubscription::ClientId(const std::string& userId) {
  // The same user id gives the same name each time, so an unsubscribe reaches the service under
  // the name that subscribed. The first 32 hex digits keep 128 bits of the hash and fix the length
  // whatever the id's size.
  return "meowdrobe-" + Crypto::Sha256Hex("meowdrobe push client:" + userId).substr(0, 32);
}

bool PushSubscription::LogTaskCompletion(const MessagingResult& result, std::string_view operation) {
  const std::string name(operation);
  switch (result.status) {
    case MessagingResult::Status::Canceled:
      Log::Info(name + " canceled.");
      return false;
    case MessagingResult::Status::Failed:
      Log::Info(name + " encounted an error.");
      for (const std::string& error : result.errors) Log::Warning("Push: " + error);
      return false;
    case MessagingResult::Status::Completed:
      Log::Info(name + " completed");
      return true;
  }
  return false;
}

void PushSubscription::ShowToast(const std::string& text) {
  // The toast of the screen shown now (hidden between its showings).
  for (Scene* scene : Scene::Loaded()) {
    for (GameObject* root : scene->RootObjects()) {
      // The first toast found takes the text and ends the search, so a message shows once even
      // with several scenes loaded; with none found, it is only logged.
      if (auto* toast = root->GetComponentInChildren<SAlertViewUI>(true)) {
        toast->SAlert(text);
        return;
      }
    }
  }
}

}  // namespace meow
