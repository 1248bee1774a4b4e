#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "data/ItemGetRoot.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/ScreenHooks.h"

namespace meow {

class Text;

// The process-wide game state: coins, item grants, date stamps and the
// new-day decision, preference defaults, the wheel's cool-down clock, the
// hand-over between shelf and making screen, and short-lived effects.
class InGameManager : public Behaviour {
 public:
  // Makes one instance of an effect (a layout template).
  using EffectTemplate = std::function<GameObject*()>;

  static InGameManager* Instance;

  std::string folderName;
  Ref<Text> coinText;
  std::string firstDateTime;
  std::string startDateTime;
  std::string prevDateTime;
  int coins = 0;
  bool newToday = false;
  bool firstDay = false;
  bool getDailyReward = true;
  bool getADCoins = false;
  bool inModify = false;
  int modifyNum = 0;
  bool dismissDaily = false;
  float wheelStartTime = 0;
  float realTime = 0;
  float wheelUpdateTime = 0;
  int wheelFullSecond = 0;
  int wheelMin = 0;
  int wheelSecond = 0;
  bool canSlider = false;
  std::vector<EffectTemplate> effectTemplates;
  std::map<int, std::vector<Ref<GameObject>>> nowEffects;
  Ref<Transform> coinImage;
  std::string loadingPrevScene;

  void LoadAllSetting();
  void SetDate();
  void SetAllPreferences();
  void SetPushMsg();
  void InGameManagerStart();

  void GetCoinText(Text* label);
  void GetCoinXmlAndShow();
  // Each returns whether the change reached the file.
  bool AddCoins(int n);
  bool ReduceCoins(int n);
  bool AddItem(std::string_view seqName, std::string_view itemSeq, ItemGetRoot itemGetRoot);
  void RefreshGetItem();

  // Screens register while shown, by scene name.
  void SetScreenHooks(const std::string& sceneName, ScreenHooks hooks);
  void ClearScreenHooks(const std::string& sceneName);

  GameObject* StartEffect(int effectNum, Vec3 position, float destroyTime);
  GameObject* StartEffect(int effectNum, Vec3 position);
  void EndEffect(int effectNum);
  void EndEffect();

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  Routine CoEndEffect(int effectNum, Ref<GameObject> instance, float destroyTime);
  const ScreenHooks* ActiveScreenHooks() const;

  std::map<std::string, ScreenHooks, std::less<>> screenHooks_;
  bool owner_ = false;
};

}  // namespace meow
