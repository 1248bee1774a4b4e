#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "services/AdUnit.h"

namespace meow {

// An advert of ScriptedAdProvider: it records what the game asks and raises
// its events only when a test tells it to (from any thread the test likes).
class ScriptedAdUnit : public AdUnit {
 public:
  using Registry = std::vector<ScriptedAdUnit*>;

  ScriptedAdUnit(AdFormat format, std::string unitId, AdEvents events, std::shared_ptr<Registry> registry,
                 float bannerWidth, float bannerHeight);
  ~ScriptedAdUnit() override;

  AdFormat Format() const override { return format_; }
  const std::string& UnitId() const override { return unitId_; }
  void Load(const AdRequest& request) override;
  bool IsLoaded() const override { return loaded_; }
  void Show() override;
  float HeightInPixels() const override { return loaded_ ? bannerHeight_ : 0; }
  float WidthInPixels() const override { return loaded_ ? bannerWidth_ : 0; }

  // What the game asked.
  int LoadCount() const { return loadCount_; }
  int ShowCount() const { return showCount_; }
  const AdRequest& LastRequest() const { return lastRequest_; }

  // SDK events, raised on the calling thread.
  void FinishLoad();
  void FailLoad(const std::string& message);
  void Open();
  void FailShow();
  void EarnReward();
  void Close();
  void LeaveApplication();

 private:
  AdFormat format_;
  std::string unitId_;
  AdEvents events_;
  std::shared_ptr<Registry> registry_;
  float bannerWidth_;
  float bannerHeight_;
  std::atomic<bool> loaded_{false};
  int loadCount_ = 0;
  int showCount_ = 0;
  AdRequest lastRequest_;
};

}  // namespace meow
