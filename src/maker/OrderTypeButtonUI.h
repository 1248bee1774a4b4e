#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "maker/ChildSpriteToggleUI.h"

namespace meow {

class TabMenuReceiver;

// One tab of a browser strip, named after its draw order (making screen) or
// placed-object kind (main screen). A tab that must be bought shows a price
// mark and is dimmed until owned; tapping it then asks the screen to offer it.
class OrderTypeButtonUI : public Behaviour {
 public:
  static constexpr const char* kMakingScene = "MakingScene";
  static constexpr const char* kMainScene = "MainScene";

  Ref<ChildSpriteToggleUI> spToggleUI;
  Ref<Button> orderTypeButton;
  Ref<Image> orderTypeButtonImage;
  Ref<Image> deemImage;
  Ref<GameObject> StoreImgObj;
  Ref<Image> StoreImg;
  std::string nowButtonMenu;
  std::string seqName;
  std::string menuSeq;
  bool dontSetImage = false;
  bool startButton = false;

  // The tab code of a tab name in the active scene; empty elsewhere.
  static std::string ParseButtonNameToSeq(const std::string& name);
  static int StringToIntFriendType(const std::string& name);

  void OnClickToggle();
  void OnPartMenuClick();
  void GoStore(const std::string& seqName_, const std::string& itemSeq);
  bool CheckCost() const;
  bool CheckHave() const;
  void SetDeem(bool deem);
  void SetStoreImg(bool shown);
  void SetStoreColor(bool isLock);
  void ChangeDeemColor(Color color);

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;

 private:
  bool IsOwned() const;
  void Highlight();
  TabMenuReceiver* Receiver() const;
};

}  // namespace meow
