/*
 * Holds the shared state behind Instance: coins, date stamps, preference defaults, the wheel
 * countdown and running effects. Start-up code has the XML documents loaded first, then calls
 * LoadAllSetting, SetAllPreferences and SetPushMsg in that order. Coin changes go to the XML store
 * and are then read back for the label, so a failed save leaves the stored total on show. Screens
 * lend their coin label and item refresh through hooks kept by scene name.
 */
#include "game/InGameManager.h"

#include <algorithm>

#include "audio/AudioManager.h"
#include "cloud/CloudManager.h"
#include "data/ObjectInfo.h"
#include "data/StringInfo.h"
#include "data/XMLManager.h"
#include "engine/base/Application.h"
#include "engine/base/Log.h"
#include "engine/base/Preferences.h"
#include "engine/core/Input.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SingleInstance.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "game/CollectionSeed.h"
#include "game/DateTimeText.h"
#include "game/EffectStartPoint.h"
#include "game/ItemSeedInfo.h"
#include "services/Clock.h"

namespace meow {
namespace {

constexpr const char* kFirstDateTime = "FirstDateTime";
constexpr const char* kPrevDateTime = "PrevDateTime";
constexpr const char* kStartDateTime = "StartDateTime";
constexpr int kCoinSeq = 0;

std::string Key(size_t index) { return std::string(StringInfo::preferenceKeyList[index]); }

}  // namespace

InGameManager* InGameManager::Instance = nullptr;

void InGameManager::Awake() {
  // A duplicate leaves here with owner_ false, which also keeps its Update and OnDestroy from
  // touching the shared state.
  if (!ClaimSingleInstance(*this, Instance)) return;
  Instance = this;
  owner_ = true;
  Application::targetFrameRate = 60;
}

void InGameManager::OnDestroy() {
  if (owner_ && Instance == this) Instance = nullptr;
}

void InGameManager::Update() {
  if (!owner_) return;
  if (Input::GetPointerDown()) {
    if (AudioManager* audio = AudioManager::Inst()) audio->PlaySFX("button", false);
  }
  realTime = static_cast<float>(Time::RealtimeSinceStartup());
  wheelUpdateTime = realTime - wheelStartTime;
  // Whole seconds left, then split: 125 left gives 2 minutes and 5 seconds. Nothing is clamped, so
  // the values turn negative once the cool time is over; 65 seconds past it gives -1 and -5.
  wheelFullSecond = static_cast<int>(static_cast<float>(ObjectInfo::ITEM_COOL_TIME) - wheelUpdateTime);
  wheelMin = wheelFullSecond / 60;
  wheelSecond = wheelFullSecond % 60;
}

void InGameManager::LoadAllSetting() {
  SetDate();
  ItemSeedInfo::Init();
  CollectionSeed::Init();
  if (XMLManager* xml = XMLManager::Instance()) coins = xml->LoadUserCoins(kCoinSeq);
}

void InGameManager::SetDate() {
  XMLManager* xml = XMLManager::Instance();
  if (!xml) {
    Log::Error("InGameManager.SetDate: no data store");
    return;
  }
  const LocalDateTime now = Clock::Now();
  const std::string nowText = DateTimeText::Format(now);
  // The formatted date has to survive a round trip before it is stored, because the next start
  // parses PrevDateTime to decide on a new day.
  if (!DateTimeText::Parse(nowText)) {
    Log::Error("InGameManager.SetDate: the clock reads " + nowText +
               ", a date the user file could not read back; no date stored");
    return;
  }
  const std::string stored = xml->LoadUserDateTime(kFirstDateTime);
  // An empty stamp marks the first start. getDailyReward goes false here, so if it is still false
  // at a further SetDate in the same run, newToday stays true and no day is counted.
  if (stored.empty()) {
    firstDateTime = nowText;
    startDateTime = firstDateTime;
    prevDateTime = firstDateTime;
    xml->SaveUserDateTime(kFirstDateTime, firstDateTime);
    xml->SaveUserDateTime(kPrevDateTime, firstDateTime);
    xml->SaveUserDateTime(kStartDateTime, firstDateTime);
    getDailyReward = false;
    newToday = true;
    firstDay = true;
    xml->SaveUserDayCount(0);
    if (!Preferences::HasKey(Key(8))) {
      Preferences::SetInt(Key(8), 1);
      Preferences::Save();
    }
    Log::Info("xml에 저장된 첫 dateTime" + xml->LoadUserDateTime(kFirstDateTime));
    return;
  }

  firstDateTime = stored;
  // Must be read before the save at the end overwrites it. The member keeps the earlier start for
  // this run, while the file receives the current one for the next.
  prevDateTime = xml->LoadUserDateTime(kPrevDateTime);
  const std::optional<LocalDateTime> previous = DateTimeText::Parse(prevDateTime);
  startDateTime = nowText;
  if (getDailyReward) {
    if (!previous) {
      Log::Warning("The previous start time \"" + prevDateTime + "\" cannot be read; this start is not a new day");
      newToday = false;
    } else {
      // Measures elapsed time since the previous start, not calendar dates: 23:00 to 01:00 is 7200
      // seconds and gives 0, while 90000 seconds give 1. A gap of three days still adds one to the
      // day count, and a clock set back brings no new day.
      const int64_t days = (now.ToSeconds() - previous->ToSeconds()) / 86400;  // whole days, truncated
      newToday = days > 0;
      if (newToday) xml->SaveUserDayCount(xml->LoadUserDayCount() + 1);
    }
  } else {
    newToday = true;
  }
  getADCoins = false;
  // One save for both: a start costs one write of the user file.
  xml->SaveUserDateTimes({{kStartDateTime, startDateTime}, {kPrevDateTime, startDateTime}});
}

// Fills in just the keys that are absent, so running it again after a reload keeps the player's
// choices. The push default depends on whether a user was signed in when that key was first
// written.
void InGameManager::SetAllPreferences() {
  const bool signedIn = CloudManager::Instance && CloudManager::Instance->user.has_value();
  if (!Preferences::HasKey(Key(0))) Preferences::SetFloat(Key(0), ObjectInfo::defBGMVol);
  if (!Preferences::HasKey(Key(1))) Preferences::SetFloat(Key(1), ObjectInfo::defSFXVol);
  if (!Preferences::HasKey(Key(2))) Preferences::SetInt(Key(2), ObjectInfo::defBGMMute);
  if (!Preferences::HasKey(Key(3))) Preferences::SetInt(Key(3), ObjectInfo::defSFXMute);
  if (!Preferences::HasKey(Key(4))) Preferences::SetInt(Key(4), ObjectInfo::defFontColor);
  if (!Preferences::HasKey(Key(5))) Preferences::SetInt(Key(5), ObjectInfo::defColStage);
  if (!Preferences::HasKey(Key(6))) Preferences::SetInt(Key(6), signedIn ? ObjectInfo::isPushMsg : 0);
  Preferences::Save();
}

void InGameManager::SetPushMsg() {
  if (CloudManager::Instance) CloudManager::Instance->SubscribeMessage(Preferences::GetInt(Key(6)) == 1);
}

void InGameManager::InGameManagerStart() {
  SetAllPreferences();
  SetPushMsg();
  wheelStartTime = -5;
}

void InGameManager::GetCoinText(Text* label) { coinText = label; }

void InGameManager::GetCoinXmlAndShow() {
  if (Text* label = coinText.Get()) {
    if (XMLManager* xml = XMLManager::Instance()) coins = xml->LoadUserCoins(kCoinSeq);
    label->text = std::to_string(coins);
    return;
  }
  // With no label at hand, this call fetches the active screen's label for later calls and leaves
  // coins and text alone.
  const ScreenHooks* hooks = ActiveScreenHooks();
  if (hooks && hooks->coinLabel) coinText = hooks->coinLabel();
}

bool InGameManager::AddCoins(int n) {
  XMLManager* xml = XMLManager::Instance();
  const bool saved = xml && xml->SaveUserCoinsAdd(kCoinSeq, n);
  GetCoinXmlAndShow();
  return saved;
}

bool InGameManager::ReduceCoins(int n) {
  XMLManager* xml = XMLManager::Instance();
  const bool saved = xml && xml->SaveUserCoinsReduce(kCoinSeq, n);
  GetCoinXmlAndShow();
  return saved;
}

bool InGameManager::AddItem(std::string_view seqName, std::string_view itemSeq, ItemGetRoot) {
  XMLManager* xml = XMLManager::Instance();
  return xml && xml->AddUserHaveItem(seqName, itemSeq);
}

void InGameManager::RefreshGetItem() {
  const ScreenHooks* hooks = ActiveScreenHooks();
  if (hooks && hooks->refreshItems) hooks->refreshItems();
}

void InGameManager::SetScreenHooks(const std::string& sceneName, ScreenHooks hooks) {
  screenHooks_[sceneName] = std::move(hooks);
}

void InGameManager::ClearScreenHooks(const std::string& sceneName) { screenHooks_.erase(sceneName); }

// The pointer aims into screenHooks_ and holds until that scene's entry is cleared, so callers use
// it at once and do not keep it.
const ScreenHooks* InGameManager::ActiveScreenHooks() const {
  auto it = screenHooks_.find(SceneManager::ActiveSceneName());
  return it == screenHooks_.end() ? nullptr : &it->second;
}

GameObject* InGameManager::StartEffect(int effectNum, Vec3 position) {
  if (effectTemplates.empty()) return nullptr;
  if (effectNum < 0 || static_cast<size_t>(effectNum) >= effectTemplates.size() || !effectTemplates[effectNum]) {
    Log::Error("InGameManager.StartEffect: no effect template " + std::to_string(effectNum));
    return nullptr;
  }
  GameObject* instance = effectTemplates[effectNum]();
  if (!instance) return nullptr;
  instance->GetTransform()->SetPosition(effectNum == 3 ? Vec3{0, 0, 0} : position);
  // Parts drawn on a canvas of their own take the point here (a canvas root keeps the screen's place).
  for (EffectStartPoint* start : instance->GetComponentsInChildren<EffectStartPoint>(true)) {
    start->SetStartPosition(position);
  }
  auto found = nowEffects.find(effectNum);
  if (found != nowEffects.end()) {
    // Ending the earlier instances has to come before the push, or the new one would be scheduled
    // for removal too. EndEffect leaves the map entry in place, so `found` stays valid.
    EndEffect(effectNum);
    found->second.push_back(instance);
  } else {
    nowEffects[effectNum] = {Ref<GameObject>(instance)};
  }
  return instance;
}

GameObject* InGameManager::StartEffect(int effectNum, Vec3 position, float destroyTime) {
  GameObject* instance = StartEffect(effectNum, position);
  if (instance) StartRoutine(CoEndEffect(effectNum, instance, destroyTime));
  return instance;
}

void InGameManager::EndEffect(int effectNum) {
  auto found = nowEffects.find(effectNum);
  if (found == nowEffects.end()) return;
  for (const Ref<GameObject>& instance : found->second) StartRoutine(CoEndEffect(effectNum, instance, 0));
}

void InGameManager::EndEffect() {
  for (const auto& [effectNum, instances] : nowEffects) {
    for (const Ref<GameObject>& instance : instances) StartRoutine(CoEndEffect(effectNum, instance, 0));
  }
}

// The instance is taken by value because the routine runs on after its caller has returned. Two of
// these may be pending for one instance, one timed and one from a replacement; the later finds
// nothing left to erase.
Routine InGameManager::CoEndEffect(int effectNum, Ref<GameObject> instance, float destroyTime) {
  if (destroyTime > 0) {
    co_await WaitSeconds{destroyTime};
  } else {
    // Even a zero delay waits a frame: erasing right away would change the list that the EndEffect
    // loops are still walking.
    co_await NextFrame{};
  }
  auto found = nowEffects.find(effectNum);
  if (found != nowEffects.end()) std::erase(found->second, instance);
  if (GameObject* object = instance.Get()) GameObject::Destroy(object);
}

}  // namespace meow
