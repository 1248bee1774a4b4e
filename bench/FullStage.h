// The main screen over the fullest stage the limits allow: ten made cats of
// twelve parts each placed, a background, ten objects of each of the two
// object kinds, ten animals, ten speech bubbles with text and thirty text
// stickers; optionally 99 slots holding copies of that stage. With `owned`
// the player owns everything placed (as one who placed it all); without, the
// locked tabs' objects show their not-owned marks (a stage from a picture).
#pragma once

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "audio/AudioComponents.h"
#include "data/AtlasInfo.h"
#include "data/LayerManager.h"
#include "data/TableName.h"
#include "data/XMLManager.h"
#include "engine/base/Log.h"
#include "engine/base/Paths.h"
#include "engine/base/Preferences.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/SceneManager.h"
#include "engine/layout/EngineSystems.h"
#include "engine/platform/Resources.h"
#include "game/GameComponents.h"
#include "maker/MakerComponents.h"
#include "stage/Friend.h"
#include "stage/InMainManager.h"
#include "stage/StageComponents.h"
#include "ui/UiKitComponents.h"

namespace meow::bench {

namespace fs = std::filesystem;

inline constexpr int kWidth = 1080;
inline constexpr int kHeight = 1920;

class FullStage {
 public:
  explicit FullStage(int slots, const std::string& name, bool owned = false)
      : root_(fs::temp_directory_path() / ("meow-bench-" + name)), owned_(owned) {
    static bool quiet = (Log::RemoveSink(0), true);
    (void)quiet;
    fs::remove_all(root_);
    Paths::SetAssetsPath(fs::path(MEOW_BINARY_DIR) / "assets");
    Paths::SetPersistentDataPath(root_);
    Preferences::DeleteAll();
    Input::SetScreenSize({kWidth, kHeight});
    EngineSystems::Install(engine);
    RegisterUiKitComponents();
    RegisterAudioComponents();
    RegisterGameComponents();
    RegisterMakerComponents();
    RegisterStageComponents();
    LayerManager::LoadPackagedTable();
    store_ = GameObject::Create("XMLManager")->AddComponent<XMLManager>();
    GameObject::DontDestroyOnLoad(store_->GetGameObject());
    bool ready = false;
    store_->InitXml([&ready] { ready = true; });
    for (int i = 0; i < 20 && !ready; ++i) Frame();
    AtlasInfo::atlases = {Resources::LoadAtlas("SpriteAtlas/AllUIAtlas0"),
                          Resources::LoadAtlas("SpriteAtlas/AllUIAtlas1")};
    ok = ready && FillStage();
    for (int slot = 0; ok && slot < slots; ++slot) ok = store_->SaveMainToSlotXML(slot);
    ok = ok && SceneManager::LoadSceneImmediate("MainScene") && InMainManager::Instance;
    for (int i = 0; ok && i < 120; ++i) Frame();  // past the opening blocker
    ok = ok && PlacedCount() == kPlaced;
  }
  ~FullStage() {
    AtlasInfo::atlases = {};
    std::error_code ignored;
    fs::remove_all(root_, ignored);
  }
  FullStage(const FullStage&) = delete;
  FullStage& operator=(const FullStage&) = delete;

  void Frame() { engine.Step(1.0 / 60); }
  // False, with the run marked skipped, when the stage did not open.
  bool Ready(benchmark::State& state) const {
    if (!ok) state.SkipWithError("the full stage did not open (are the assets built?)");
    return ok;
  }
  XMLManager& Store() { return *store_; }
  fs::path PomletData() const { return root_ / "XML/PomletData.xml"; }
  const fs::path& DataFolder() const { return root_; }
  InMainManager& Manager() { return *InMainManager::Instance; }
  // The placed objects under the stage root.
  int PlacedCount() { return InMainManager::Instance ? static_cast<int>(Manager().charTrRoot->ChildCount()) : 0; }
  // The Friend of the placed object of transform sequence `trSeq`.
  Friend* Placed(int trSeq) {
    GameObject* object = SceneManager::FindByPath("Stage/CharTrRoot/" + std::to_string(trSeq) + "/Friend");
    return object ? object->GetComponent<Friend>() : nullptr;
  }

  static constexpr int kPlaced = 10 + 10 + 10 + 10 + 10 + 30;
  Engine engine;
  bool ok = false;

 private:
  bool Place(int group, int usedSeq, int index) {
    const float x = static_cast<float>(index % 7) - 3.0f, y = static_cast<float>(index % 11) - 5.0f;
    return store_->CreateOneMAINGROUPTr(group, nextTr_, usedSeq,
                                        CharTr("", "", Vec3(x, y, 0), 1.0f + 0.05f * static_cast<float>(index % 5),
                                               nextTr_, index % 3 == 0)) &&
           ++nextTr_ > 0;
  }

  // Made characters, their stage copies and every other kind up to its limit.
  bool FillStage() {
    static const std::vector<std::string> parts = {"012100", "010100", "030100", "002100", "032100", "011002",
                                                   "031001", "013002", "014002", "017002", "016001", "021001"};
    bool filled = store_->SetMakedWEAR();
    for (const std::string& code : parts) {
      filled = filled && store_->CreateOnePartMain_Negative(code) && (!owned_ || Own(TableName::Item, code));
    }
    for (int c = 0; filled && c < 10; ++c) {
      const auto number = store_->SaveMakedWEAR(false, 0);
      filled = number && Place(0, *number, c);
    }
    const auto& catalog = store_->listAllObjDic;
    const auto first = [&catalog](int group) { return catalog.at(group).begin()->first; };
    filled = filled && store_->CreateOneMAINGROUPTr(1, 0, first(1), CharTr("", "", Vec3(0, 0, 0), 0, 0, false)) &&
             (!owned_ || (Own(TableName::ObjType, "1") && Own(catalog.at(1).begin()->second.seqName,
                                                               catalog.at(1).begin()->second.typeSeq)));
    static const std::vector<std::string> texts = {"안녕, 나비야!", "こんにちは、ねこ", "Hello, kitty", "냥냥 にゃー"};
    for (int group = 2; filled && group <= 6; ++group) {
      const int count = InMainManager::LimitOf(group);
      const auto& items = catalog.at(group);
      auto item = items.begin();
      filled = filled && (!owned_ || Own(TableName::ObjType, std::to_string(group)));
      for (int o = 0; filled && o < count; ++o) {
        if (item == items.end()) item = items.begin();
        filled = !owned_ || Own(item->second.seqName, item->second.typeSeq);  // its list's own lock
        const int tr = nextTr_;
        filled = Place(group, item->first, o);
        if (filled && group == 5) filled = store_->CreateOneBubbleMAIN(item->first, tr, texts[static_cast<size_t>(o) % texts.size()]);
        ++item;
      }
    }
    return filled;
  }

  bool Own(std::string_view seqName, const std::string& itemSeq) {
    return store_->CheckIsHave(seqName, itemSeq) || store_->AddUserHaveItem(seqName, itemSeq);
  }

  fs::path root_;
  bool owned_;
  XMLManager* store_ = nullptr;
  int nextTr_ = 1;
};

}  // namespace meow::bench
