#include "maker/InMakingManager.h"

#include "data/OrderUtil.h"
#include "data/StringInfo.h"
#include "data/XMLManager.h"
#include "engine/base/Application.h"
#include "engine/base/Localization.h"
#include "engine/base/Log.h"
#include "engine/core/Input.h"
#include "engine/world/BoxCollider2D.h"
#include "engine/world/Physics2D.h"
#include "game/InGameManager.h"
#include "game/MoreGameView.h"
#include "game/SettingView.h"
#include "ui/AlertView.h"

namespace meow {

InMakingManager* InMakingManager::Instance = nullptr;

void InMakingManager::Awake() {
  if (Instance && Instance != this) {
    GameObject::Destroy(GetGameObject());
    return;
  }
  Instance = this;
  Log::Info("InMakingManager Awake Log");
  StopAllRoutines();
}

void InMakingManager::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void InMakingManager::Start() {
  Log::Info("InMakingManager Start Log");
  XMLManager* store = XMLManager::Instance();
  InGameManager* game = InGameManager::Instance;
  if (store) {
    if (game && game->inModify) {
      store->SetModifyWEAR("-1");
    } else {
      store->SetMakedWEAR();
    }
  }
  InitMakingCharacter();
  if (makingCanvas) makingCanvas->CreateEachPartButton(OrderUtil::EnumToString(OrderType::CatLower));
  if (makingTutorialCanvas) makingTutorialCanvas->SetActive(false);
}

void InMakingManager::InitMakingCharacter() {
  XMLManager* store = XMLManager::Instance();
  if (store && makingCharacter) makingCharacter->CreateCharacter(store->listMakingPARTInit);
}

void InMakingManager::MakingSceneRefresh() {
  if (!makingCanvas) return;
  makingCanvas->InitOrderTypeButton();
  makingCanvas->CreateEachPartButton(OrderUtil::EnumToString(makingCanvas->nowPartOrder));
}

void InMakingManager::Update() {
  if (Input::GetPointerDown()) ClickDown();
  backPress.Step(*this, [this] { return DisMissAll(); }, [this] { QuitAlert(); });
}

bool InMakingManager::DisMissAll() {
  MakingCanvas* canvas = makingCanvas.Get();
  if (!canvas) return false;
  if (AlertView* alert = canvas->alertView.Get(); alert && alert->DismissIfOpen()) return true;
  for (GameObject* panel : {canvas->itemGetPopupUI.Get(), canvas->storeView.Get(), canvas->settingView.Get(),
                            canvas->moreGameView.Get()}) {
    if (panel && panel->ActiveSelf()) {
      if (auto* settings = panel->GetComponent<SettingView>()) return settings->DismissTop();
      if (auto* moreGames = panel->GetComponent<MoreGameView>()) return moreGames->DismissTop();
      panel->SetActive(false);
      return true;
    }
  }
  return false;
}

void InMakingManager::QuitAlert() {
  MakingCanvas* canvas = makingCanvas.Get();
  if (!canvas || !canvas->alertView) return;
  AlertViewOptions options;
  options.okButtonDelegate = [] { Application::Quit(); };
  canvas->alertView->Alert(Localization::Get(StringInfo::QuitGame), options);
}

void InMakingManager::ClickDown() {
  Camera* camera = mainCamera ? mainCamera.Get() : Camera::Main();
  if (!camera) return;
  const Vec2 pointer = Input::PointerPosition();
  mousePositionWorld = camera->ScreenToWorldPoint({pointer.x, pointer.y, DISTANCE});
  const RaycastHit2D hit = Physics2D::RaycastPoint(mousePositionWorld.XY());
  hitObject = hit ? hit.collider->GetGameObject() : nullptr;
}

}  // namespace meow
