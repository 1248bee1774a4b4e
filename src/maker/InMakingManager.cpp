/*
 * Ties together the saved making record, the displayed character, the part buttons and the undo
 * history. Start prepares the record, builds the character from it and takes the first snapshot;
 * after that Update polls the data file's write count, so edits saved elsewhere become history
 * steps without a call to this class. Undo and redo put a snapshot back and rebuild the view. The
 * same frame step serves the pointer and the back key.
 */
#include "maker/InMakingManager.h"

#include "data/OrderUtil.h"
#include "data/StringInfo.h"
#include "data/XMLManager.h"
#include "engine/base/Application.h"
#include "engine/base/AtomicFile.h"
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
  // A duplicate that Awake rejected must not clear the pointer to the surviving manager, hence the
  // comparison.
  if (Instance == this) Instance = nullptr;
}

void InMakingManager::Start() {
  Log::Info("InMakingManager Start Log");
  XMLManager* store = XMLManager::Instance();
  InGameManager* game = InGameManager::Instance;
  // The record is prepared first, because the character and the first snapshot below are taken
  // from the store.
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
  if (store) {
    history.Reset(store->MakingSnapshot());
    // Writes made during the setup count as seen, so opening the screen does not add an undo step.
    seenWrites = AtomicFile::WriteCount(store->gameDataPath);
  }
  ShowHistoryButtons();
}

void InMakingManager::NoteEdits() {
  XMLManager* store = XMLManager::Instance();
  if (!store) return;
  const uint64_t writes = AtomicFile::WriteCount(store->gameDataPath);
  // An unchanged count avoids building a snapshot each frame. Several writes between two looks
  // become one step: a count going from 5 to 7 records once.
  if (writes == seenWrites) return;
  seenWrites = writes;
  history.Record(store->MakingSnapshot());
  ShowHistoryButtons();
}

void InMakingManager::PutMaking(const std::string& snapshot, bool undo) {
  XMLManager* store = XMLManager::Instance();
  if (!store) return;
  const bool put = store->RestoreMaking(snapshot);
  // The restore may itself write the file; without reading the count again, NoteEdits would take
  // the undo for a new edit.
  seenWrites = AtomicFile::WriteCount(store->gameDataPath);
  InitMakingCharacter();
  MakingSceneRefresh();
  if (!put) {
    if (makingCanvas && makingCanvas->alertView) {
      makingCanvas->alertView->CheckAlert(Localization::Get("Scene.UndoFailed"), std::nullopt);
    }
    return;
  }
  // The history moves only after the record was put back, so a failed restore leaves its position
  // unchanged.
  if (undo) history.UndoApplied();
  else history.RedoApplied();
}

void InMakingManager::Undo() {
  // An edit saved since the last look has to enter the history first, or the undo would start from
  // an outdated state.
  NoteEdits();
  if (const auto target = history.UndoTarget()) PutMaking(*target, true);
  ShowHistoryButtons();
}

void InMakingManager::Redo() {
  NoteEdits();
  if (const auto target = history.RedoTarget()) PutMaking(*target, false);
  ShowHistoryButtons();
}

void InMakingManager::ShowHistoryButtons() {
  if (undoButton) undoButton->interactable = history.CanUndo();
  if (redoButton) redoButton->interactable = history.CanRedo();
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
  NoteEdits();
  const Input::Shortcut shortcut = Input::GetShortcutDown();
  if (shortcut == Input::Shortcut::Undo) Undo();
  if (shortcut == Input::Shortcut::Redo) Redo();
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
      // These two views decide for themselves what to close and their answer is passed on; the
      // other panels are simply hidden.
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
  // A miss clears hitObject, so the previous target does not linger.
  hitObject = hit ? hit.collider->GetGameObject() : nullptr;
}

}  // namespace meow
