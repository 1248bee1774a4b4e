/*
 * Tests push messages from the raw payload to the toast on screen. Two tests check the text
 * cleaning and the client id alone. The others drive a push subscription over MQTT, one with a
 * real broker on the loopback address and one with a port where no broker answers. In the broker
 * test a separate client publishes, the fixture steps frames and updates the subscription, and the
 * outcome is read from the toast's text and the log.
 */
#include <gtest/gtest.h>
#include <mosquitto.h>

#include "support/MosquittoBroker.h"
#include "support/NodeServer.h"
#include "support/TempDir.h"

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "cloud/PushMessageText.h"
#include "cloud/PushSubscription.h"
#include "engine/base/LogCapture.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "services/MqttMessagingService.h"
#include "ui/SAlertViewUI.h"

namespace meow {
namespace {

using namespace std::chrono_literals;

TEST(PushMessageTextTest, KeepsPlainTextWithoutControlsOrBrokenBytesUpTo200Characters) {
  struct Case {
    const char* name;
    std::string payload, shown;
  };
  const std::string hangul200 = [] {
    std::string s;
    // Each syllable takes three bytes in UTF-8, so 201 of them are 603 bytes. The limit counts
    // characters, so 200 remain, which are the first 600 bytes.
    for (int i = 0; i < 201; ++i) s += "냥";
    return s;
  }();
  // Controls are dropped without a space in their place, and c2 85 is the control U+0085. Of the
  // broken bytes, ff cannot occur in UTF-8, c3 lacks its second byte while the bracket after it is
  // kept, and e2 82 ends too early. c0 af is a two-byte form of the slash, and ed a0 80 encodes
  // half of a surrogate pair. Some literals are split because a hex escape would otherwise take in
  // the letter that follows.
  const Case cases[] = {
      {"plain", "New hats today!", "New hats today!"},
      {"controls and line breaks", "a\x01\tb\r\nc\x7f" "d\xc2\x85" "e", "abcde"},
      {"broken bytes", "ok\xff\xc3(\xe2\x82", "ok("},
      {"overlong form", "x\xc0\xafy", "xy"},
      {"surrogate half", "x\xed\xa0\x80y", "xy"},
      {"Korean cut at 200", hangul200, hangul200.substr(0, 600)},
      {"markup stays text", "<b>bold</b>", "<b>bold</b>"},
      {"empty", "", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(PushMessageText::Clean(c.payload), c.shown) << c.name;
}

TEST(PushClientIdTest, IsDerivedFromTheUserIdAndNeverEqualToIt) {
  const std::string a = PushSubscription::ClientId("user-123");
  EXPECT_EQ(a, PushSubscription::ClientId("user-123"));
  EXPECT_NE(a, PushSubscription::ClientId("user-124"));
  EXPECT_EQ(a.find("user-123"), std::string::npos);
}

// A client of the test's own that publishes on the broker.
class Publisher {
 public:
  explicit Publisher(int port) {
    mosquitto_lib_init();
    client_ = mosquitto_new("test-publisher", true, nullptr);
    connected_ = client_ && mosquitto_connect(client_, "127.0.0.1", port, 10) == MOSQ_ERR_SUCCESS;
    if (connected_) mosquitto_loop_start(client_);
  }
  // The order matters. Disconnecting lets the network thread finish, loop_stop without force waits
  // for that thread, and the client may be destroyed only after it has ended.
  ~Publisher() {
    if (!client_) return;
    mosquitto_disconnect(client_);
    mosquitto_loop_stop(client_, false);
    mosquitto_destroy(client_);
  }
  bool Publish(const std::string& topic, const std::string& text) {
    // The 1 asks for delivery at least once. The message is not retained, so a client that
    // subscribes later does not get it. True means that the library accepted the message, not that
    // it has arrived.
    return connected_ && mosquitto_publish(client_, nullptr, topic.c_str(), static_cast<int>(text.size()), text.data(), 1,
                                           false) == MOSQ_ERR_SUCCESS;
  }

 private:
  mosquitto* client_ = nullptr;
  bool connected_ = false;
};

class PushBrokerTest : public ::testing::Test {
 protected:
  PushBrokerTest() {
    GameObject* toastObject = GameObject::Create("Toast");
    toastObject->SetActive(false);
    toast = toastObject->AddComponent<SAlertViewUI>();
    GameObject* label = GameObject::Create("Text", toastObject->GetTransform());
    toast->thisText = label->AddComponent<Text>();
  }
  // Steps frames until `done` or `limit` passes.
  bool FramesUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    const auto until = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < until) {
      engine.Step(1.0 / 60);
      push->Update();
      if (done()) return true;
      std::this_thread::sleep_for(5ms);
    }
    return false;
  }
  bool Logged(std::string_view text) const { return log.Contains(LogLevel::Info, text); }
  std::string Shown() const { return toast->thisText->text; }

  test::TempDir dir{"meow-push"};
  Engine engine;
  LogCapture log;
  SAlertViewUI* toast = nullptr;
  // Declared last, so the subscription is destroyed before the log, the engine and the temporary
  // folder.
  std::unique_ptr<PushSubscription> push;
};

TEST_F(PushBrokerTest, AMessageOnTheTopicShowsAsAToastUntilThePlayerSwitchesPushOff) {
  test::MosquittoBroker broker(dir.Path());
  MEOW_REQUIRE_SERVER(broker);
  push = std::make_unique<PushSubscription>(
      std::make_shared<MqttMessagingService>(MqttBroker{"127.0.0.1", broker.Port(), false}));
  const std::string userId = "user-7f3a";
  push->Request(true, userId);
  ASSERT_TRUE(FramesUntil([&] { return Logged("SubscribeAsync completed"); }, 5s)) << "no subscription";
  EXPECT_TRUE(Logged("Received Registration Token"));

  Publisher publisher(broker.Port());
  // The control character before the exclamation mark has to be gone from the toast, which shows
  // that a received message passes through the cleaning.
  const std::string text = "Winter hats are in the store\x01!";
  ASSERT_TRUE(publisher.Publish("Nomal", text));
  ASSERT_TRUE(FramesUntil([&] { return !Shown().empty(); }, 5s)) << "the message did not arrive";
  EXPECT_EQ(Shown(), "Winter hats are in the store!");
  EXPECT_TRUE(Logged("Nomal")) << "the log names the topic";

  push->Request(false, userId);
  // Switching off ends with the same log text as switching on, so the old entry is removed or the
  // wait below would end at once.
  log.Clear();
  ASSERT_TRUE(FramesUntil([&] { return Logged("SubscribeAsync completed"); }, 5s)) << "no unsubscription";
  // Emptied so that any text found afterwards must come from a new message.
  toast->thisText->text.clear();
  ASSERT_TRUE(publisher.Publish("Nomal", "after off"));
  // That nothing arrives can only be shown by waiting, so this takes the full 1.5 seconds when the
  // test passes.
  EXPECT_FALSE(FramesUntil([&] { return !Shown().empty(); }, 1500ms)) << "a message came after push was switched off";

  const std::string client = PushSubscription::ClientId(userId);
  for (const LogEntry& entry : log.Entries()) {
    EXPECT_EQ(entry.text.find(client), std::string::npos) << entry.text;
    EXPECT_EQ(entry.text.find(userId), std::string::npos) << entry.text;
    EXPECT_EQ(entry.text.find("Winter hats"), std::string::npos) << entry.text;
    EXPECT_EQ(entry.text.find("after off"), std::string::npos) << entry.text;
  }
}

TEST_F(PushBrokerTest, ABrokerThatCannotBeReachedEndsTheRequestAsAnErrorInBoundedTime) {
  // Port 1 on the loopback: nothing listens there, so the request waits and then fails.
  push = std::make_unique<PushSubscription>(std::make_shared<MqttMessagingService>(MqttBroker{"127.0.0.1", 1, false}, 300ms));
  push->Request(true, "user-1");
  // The text is matched exactly as it is logged, spelling included, so the two have to change
  // together.
  EXPECT_TRUE(FramesUntil([&] { return Logged("SubscribeAsync encounted an error."); }, 3s));
  EXPECT_FALSE(Logged("SubscribeAsync completed"));
}

}  // namespace
}  // namespace meow
