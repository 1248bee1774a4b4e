#pragma once

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "data/CharTr.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/world/Camera.h"
#include "ui/DoubleBackPress.h"
#include "engine/world/SpriteRenderer.h"
#include "maker/ObjectListReceiver.h"
#include "stage/CanvasState.h"
#include "stage/Friend.h"
#include "data/EditHistory.h"
#include "data/StageChanges.h"
#include "data/StageRecords.h"
#include "engine/ui/Button.h"
#include "ui/AlertView.h"
#include "ui/SAlertViewUI.h"

namespace meow {

class MainCanvas;

// The main screen's manager: rebuilds the stage from the scene data file when
// the screen opens, places new objects at automatic positions within the
// per-kind limits, sets the background, clears the stage, and handles
// touches on empty stage and the back key.
class InMainManager : public Behaviour, public ObjectListReceiver {
 public:
  static constexpr int CHAR_COUNT_MAX = 10;
  static constexpr float DISTANCE = 10;
  static constexpr const char* kCharTag = "CharObject";
  static constexpr const char* kObjectTag = "Object";

  static InMainManager* Instance;

  Ref<Transform> charTrRoot;
  std::string charTemplate = "CharFriend";
  std::string objectTemplate = "ObjectFriend";
  std::string textTemplate = "BubbleText";
  Ref<SpriteRenderer> BG;
  // The lock mark shown while the player does not own the background.
  Ref<GameObject> bgNotOwnedMark;
  Ref<Camera> mainCamera;
  Ref<MainCanvas> mainCanvas;
  Ref<AlertView> alertView;
  Ref<SAlertViewUI> SAlertView;
  // The alerts of the slot and capture panels, closed by the back key.
  Ref<AlertView> slAlertView;
  Ref<AlertView> captureAlertView;
  Ref<GameObject> mainTutorialCanvas;
  // Shown dimmed while there is nothing to undo (redo).
  Ref<Button> undoButton;
  Ref<Button> redoButton;

  std::map<int, std::map<int, CharTr>> allScreenChar;
  int sortingTop = 0;
  int maxTrSeq = 0;
  bool positionChanged = true;
  Vec2 InitPosition;
  Vec2 AddPosition{1, 1};
  Vec2 RandomPosition;
  int i = 0;
  Ref<Friend> nowFriend;
  CanvasState canvasState = CanvasState::mainCanvas;
  DoubleBackPress backPress;

  void Init();
  void SetTrDic();
  void InitAllChar();
  void InitBG();
  void InitAllObj(int groupSeq);
  bool LoadMainChar(Friend& friend_, int wearSeq);
  bool LoadText(GameObject& tmp, int usedSeq, int trSeq);

  Friend* CreateChar(int groupSeq, int wearSeq);
  Friend* CreateObj1(int groupSeq, int usedSeq, const std::string& seq) override;
  Friend* CreateObj2(int groupSeq, int usedSeq, const std::string& seq) override;
  Friend* CreateAnimal(int groupSeq, int usedSeq, const std::string& seq) override;
  Friend* CreateObjectText(int groupSeq, int usedSeq, const std::string& imgName) override;
  Friend* CreateBubble(int groupSeq, int usedSeq, const std::string& imgName) override;
  CharTr AutoTransform(int useqSeq);
  void SetBG(int bgSeq) override;
  void UnSetBG() override;
  void ClearAll();
  // Takes every placed object and the background off the screen, writing nothing.
  void RemoveStageObjects();
  void ClearOne(int wearSeq);
  void MainSceneRefresh() override;
  // Marks what the stage shows that the player does not own (yet), and
  // takes the mark off what they own now.
  void ShowOwnership();
  // How many placed objects (and the background) carry the mark.
  int NotOwnedCount() const;

  // Each stage edit of this visit is a step: undo and redo put the stage the
  // file held before (after) it back into the file and rebuild the screen.
  void Undo();
  void Redo();
  const EditHistory& History() const { return history; }

  // The per-group limit of new objects.
  static int LimitOf(int groupSeq);
  // Selects a placed object: only its tool frame is shown.
  void Select(Friend& placed);
  // Hides the selected object's tool frame and forgets the selection.
  void Deselect();
  void ClickDown();
  bool DisMissAll();
  void QuitAlert();

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  // A new object from a template under the stage root, or null.
  Friend* Spawn(const std::string& templateName);
  bool IsFull(int groupSeq);
  Friend* CreatePicture(int groupSeq, int usedSeq, const std::string& seq);
  // Gives up a new object whose record could not be stored, and says so.
  Friend* GiveUp(Friend& friend_);
  void Toast(const std::string& text);
  void ShowOwnership(Friend& placed);
  // The stage roots of the placed objects not being destroyed, in order.
  std::vector<GameObject*> PlacedRoots() const;
  // Takes what the file holds now as a step when the scene data was saved
  // since the last look.
  void NoteStageEdits();
  // Takes every placed object off the screen and builds the stage again from the file.
  void DrawStageFromFile();
  // When a save of the stage failed (memory is back to the file already),
  // draws the stage again from the file, puts the history at the step the
  // file holds, and tells the player when the save was a queued one.
  void ShowFailedSaves();
  // Makes `held`, what the file holds, the history's current step: the
  // nearest step that is it (an undo or redo whose save failed can be tried
  // again), else a new step.
  void FollowFile(std::string held);
  bool PutStage(const std::string& snapshot);
  // Brings the screen from the stage `before` to the stage `after` (both
  // snapshots; `after` is what the file holds now).
  void RebuildChanged(const std::string& before, const std::string& after);
  bool PlaceRestored(const StageRecords::RestoredMoves& moves);
  static std::vector<std::pair<int, CharTr>> MovedRecords(const std::set<StageChanges::Key>& moved);
  bool PlaceMoved(const std::vector<std::pair<int, CharTr>>& records);
  // The placed object of one stage record, built as opening the screen does;
  // null, with a log, when the record names nothing placeable.
  Friend* PlaceRecord(int groupSeq, const CharTr& record);
  Friend* PlaceCharRecord(const CharTr& record);
  Friend* PlaceObjectRecord(int groupSeq, const CharTr& record);
  void ShowHistoryButtons();

  EditHistory history;
  uint64_t seenStageWrites = 0;
  uint64_t seenRollbacks = 0;
  uint64_t seenQueuedRollbacks = 0;
  bool newestSaveIsHistoryStep = false;  // the newest stage save was an undo or redo
};

}  // namespace meow
