/*
 * Builds a full-screen advert card, counts it down and reports the reward and the closing through
 * the events of the shared DesktopAdCore. Open creates the objects and starts the countdown, and
 * Update sends the reward of a rewarded advert when it reaches zero. The X button and the back key
 * both lead to Close, which works at any time, and the card stays open until then. Events are sent
 * only while the core is marked alive.
 */
#include "services/DesktopAdCard.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "services/DesktopAdDriver.h"
#include "services/DesktopAdUnit.h"
#include "services/DesktopAdWidgets.h"

namespace meow {

DesktopAdCard* DesktopAdCard::Open(std::shared_ptr<DesktopAdCore> core) {
  GameObject* root = GameObject::Create(kObjectName);
  GameObject::DontDestroyOnLoad(root);
  root->AddComponent<RectTransform>();
  root->AddComponent<Canvas>()->sortingOrder = 32000;

  GameObject* panel = DesktopAdWidgets::Stretched("Panel", root, {0, 0}, {1, 1});
  panel->AddComponent<Image>()->color = Color(0.08f, 0.08f, 0.12f, 1);

  GameObject* title = DesktopAdWidgets::Stretched("Title", root, {0.1f, 0.55f}, {0.9f, 0.7f});
  DesktopAdWidgets::AddLabel(*title, core->format == AdFormat::Rewarded ? "Rewarded advert" : "Advert", 72);

  // Sits on the root, so destroying the card's object in Close removes the panel, label and button
  // with it.
  auto* card = root->AddComponent<DesktopAdCard>();
  card->label_ = DesktopAdWidgets::Stretched("Countdown", root, {0.05f, 0.38f}, {0.95f, 0.55f});
  DesktopAdWidgets::AddLabel(*card->label_.Get(), "", 48);

  GameObject* close = DesktopAdWidgets::Stretched("CloseButton", root, {1, 1}, {1, 1});
  auto* rect = close->GetComponent<RectTransform>();
  rect->pivot = {1, 1};
  rect->sizeDelta = {140, 140};
  rect->SetAnchoredPosition({-30, -30});
  close->AddComponent<Image>()->color = Color(0.9f, 0.9f, 0.9f, 1);
  DesktopAdWidgets::AddLabel(*DesktopAdWidgets::Stretched("X", close, {0, 0}, {1, 1}), "X", 72, Color(0, 0, 0, 1));
  Ref<DesktopAdCard> handle(card);
  close->AddComponent<Button>()->onClick.AddListener([handle] {
    if (handle) handle->Close();
  });

  card->backHandler_ = Input::AddBackHandler([handle] {
    if (handle) handle->Close();
  });
  // Must come before ShowCountdown, which reads core_. The parameter is empty after the move, so
  // the lines below go through card->core_.
  card->core_ = std::move(core);
  card->secondsLeft_ = card->core_->format == AdFormat::Rewarded ? card->core_->settings.rewardSeconds
                                                                  : card->core_->settings.interstitialSeconds;
  card->ShowCountdown();
  return card;
}

void DesktopAdCard::Update() {
  // Once the time is at zero Update stops here, so the reward is sent at most once.
  if (closed_ || secondsLeft_ <= 0) return;
  // Unscaled time keeps the countdown running while the game's time scale is zero.
  secondsLeft_ -= Time::UnscaledDeltaTime();
  if (secondsLeft_ <= 0) {
    secondsLeft_ = 0;
    if (core_->format == AdFormat::Rewarded && core_->alive) {
      rewardEarned_ = true;
      if (core_->events.earnedReward) core_->events.earnedReward();
    }
  }
  ShowCountdown();
}

void DesktopAdCard::ShowCountdown() {
  // Plain words: what closing does now, and that the card waits for X at the end.
  std::string text;
  const bool rewarded = core_->format == AdFormat::Rewarded;
  if (secondsLeft_ > 0) {
    // Rounded up, so 4.2 shows as "5 s" and the text never says 0 while time is left.
    const std::string seconds = std::to_string(static_cast<int>(std::ceil(secondsLeft_))) + " s";
    text = rewarded ? "Your reward comes in " + seconds + ".\nClosing now (X) gives no reward."
                    : "Tap X to close this advert at any time.\nIt ends in " + seconds + ".";
  } else {
    // A rewarded card whose core was no longer alive at zero earned nothing and shows the plain
    // ending text.
    text = rewarded && rewardEarned_ ? "Reward earned!\nTap X to go back to the game."
                                     : "The advert has ended.\nTap X to go back to the game.";
  }
  if (label_) DesktopAdWidgets::SetLabel(*label_.Get(), text);
}

// Done here and not in Close, so the handler also goes when the card is destroyed some other way.
void DesktopAdCard::OnDestroy() { Input::RemoveBackHandler(backHandler_); }

void DesktopAdCard::Close() {
  // A second tap or back press before the object is gone is ignored, so closed is reported once.
  if (closed_) return;
  closed_ = true;
  // The callback runs after the card is destroyed, so it owns a share of the core and does not
  // touch the card. It tests alive when it runs, since the advert may be removed in between.
  std::shared_ptr<DesktopAdCore> core = core_;
  DesktopAdDriver::Schedule(0, [core] {
    if (core->alive && core->events.closed) core->events.closed();
  });
  GameObject::Destroy(GetGameObject());
}

}  // namespace meow
