/*
 * Checks the switch for push messages: a press shows the new state, stores it under IsPush and,
 * with a user signed in, asks the messaging service to subscribe or unsubscribe. The scripted
 * service records its requests, so the tests can count them and look at what was sent.
 */
#include <gtest/gtest.h>

#include "support/TempDir.h"

#include <memory>

#include "cloud/CloudManager.h"
#include "engine/base/Paths.h"
#include "engine/base/Preferences.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/PushMsgView.h"
#include "services/ScriptedMessagingService.h"
#include "services/UnavailableSignInProvider.h"

namespace meow {
namespace {

// The push switch with a cloud manager that has a scripted messaging
// service and, unless a test signs one in, no user.
class PushMsgViewTest : public ::testing::Test {
 protected:
  PushMsgViewTest() {
    Paths::SetPersistentDataPath(dir.Path());
    Preferences::DeleteAll();
    // Both services are set before the cloud manager is created, so they are in place when it
    // starts.
    CloudManager::SetMessagingService(messaging);
    CloudManager::SetSignInProvider(std::make_shared<UnavailableSignInProvider>());
    GameObject::Create("Cloud")->AddComponent<CloudManager>();
    GameObject* panel = GameObject::Create("PushPanel");
    // The panel stays inactive while the view gets its fields, so the view is not shown half set
    // up; Open activates it.
    panel->SetActive(false);
    view = panel->AddComponent<PushMsgView>();
    view->goPushMsgPanel = panel;
    view->isPushText = GameObject::Create("State", panel->GetTransform())->AddComponent<Text>();
    engine.Step(1.0 / 60);
  }
  ~PushMsgViewTest() override {
    // The class would keep both services after the test, so they are taken out here.
    CloudManager::SetMessagingService(nullptr);
    CloudManager::SetSignInProvider(nullptr);
  }
  void Open() {
    view->goPushMsgPanel->SetActive(true);
    engine.Step(1.0 / 60);
  }

  // Declared before the engine and so destroyed after it, which keeps the folder in place while
  // the engine shuts down.
  test::TempDir dir{"meow-pushview"};
  Engine engine;
  std::shared_ptr<ScriptedMessagingService> messaging = std::make_shared<ScriptedMessagingService>();
  PushMsgView* view = nullptr;
};

TEST_F(PushMsgViewTest, SignedOutOnStoresTheChoiceAndAsksNothingOfTheService) {
  Open();
  EXPECT_EQ(view->isPushText->text, "OFF");
  view->OnPushOnClick();
  EXPECT_EQ(view->isPushText->text, "ON");
  // Reads the preferences again, so the check covers what was stored and not just the value in
  // memory.
  Preferences::Load();
  EXPECT_EQ(Preferences::GetInt("IsPush", -1), 1);
  EXPECT_TRUE(messaging->requests.empty());
}

TEST_F(PushMsgViewTest, SignedInEachSwitchAsksOnceUnderADerivedClientName) {
  // Setting the user directly skips the sign-in steps; it is done before the panel opens.
  CloudManager::Instance->user = AuthUser{"user-42", "Kit", false};
  Open();
  view->OnPushOnClick();
  view->OnPushOnClick();  // already on: no second request
  view->OnPushOffClick();
  ASSERT_EQ(messaging->requests.size(), 2u);
  EXPECT_TRUE(messaging->requests[0].subscribe);
  EXPECT_FALSE(messaging->requests[1].subscribe);
  for (const auto& request : messaging->requests) {
    EXPECT_EQ(request.topic, "Nomal");
    EXPECT_NE(request.clientId, "user-42");
    // The user's id may not appear even as a part of the client name.
    EXPECT_EQ(request.clientId.find("user-42"), std::string::npos);
  }
  Preferences::Load();
  EXPECT_EQ(Preferences::GetInt("IsPush", -1), 0);
}

}  // namespace
}  // namespace meow
