/*
 * Turns an opened picture file into a question to the player and, on consent, into the new stage.
 * Offer reads the bytes, extracts the stage and checks its object counts; a failure in these steps
 * ends in a notice with the stage untouched. Load runs later, from the OK button.
 */
#include "stage/StagePictureOffer.h"

#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>

#include "data/FriendType.h"
#include "data/StagePicture.h"
#include "data/StringInfo.h"
#include "data/XMLManager.h"
#include "engine/base/CompositeFormat.h"
#include "engine/base/Localization.h"
#include "engine/base/Log.h"
#include "engine/core/Ref.h"
#include "stage/InMainManager.h"
#include "stage/MainCanvas.h"
#include "ui/AlertView.h"

namespace meow {
namespace {

std::optional<std::string> ReadPicture(const std::filesystem::path& path) {
  std::error_code error;
  // The size is checked before a byte is read, and the error_code overload reports a missing file
  // without throwing. A file of exactly kMaxFileBytes still passes.
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  if (error || size > StagePictureOffer::kMaxFileBytes) return std::nullopt;
  std::ifstream file(path, std::ios::binary);
  if (!file) return std::nullopt;
  std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  if (file.bad()) return std::nullopt;
  return bytes;
}

void Notice(InMainManager& manager, std::string_view key) {
  if (manager.alertView) manager.alertView->Alert(Localization::Get(key));
}

// No more of each kind than the stage lets the player place (and so no more
// new made characters than it places), one background at most.
bool FitsTheStage(pugi::xml_node stage) {
  // Two backgrounds fail against the limit of 1, while one passes. A group without TR_CHAR yields
  // an empty range and counts as 0.
  for (pugi::xml_node group : stage.children("ITEM_GROUP")) {
    const int number = group.attribute("group_seq").as_int();
    const auto records = group.child("TR_CHAR").children("TR");
    const int limit = number == static_cast<int>(FriendType::BG) ? 1 : InMainManager::LimitOf(number);
    if (std::distance(records.begin(), records.end()) > limit) return false;
  }
  return true;
}

// The old objects go before the new data is loaded, and Init runs after it. This holds for a
// failed load too, so the old objects are gone by the time the failure notice appears.
void Load(InMainManager& manager, const pugi::xml_document& stage) {
  XMLManager* store = XMLManager::Instance();
  if (!store) return;
  manager.RemoveStageObjects();
  const bool loaded = store->LoadPictureStage(stage.child("MAIN"));
  if (manager.mainCanvas) manager.mainCanvas->SetBottomToolBar(manager.mainCanvas->nowObjMenu);
  manager.Init();
  const int notOwned = manager.NotOwnedCount();
  // With 3 unowned objects the message receives 3 and takes the place of the plain success notice.
  if (loaded && notOwned > 0 && manager.alertView) {
    manager.alertView->Alert(CompositeFormat(Localization::Get(StringInfo::PictureNotOwned), {notOwned}));
    return;
  }
  Notice(manager, loaded ? StringInfo::SLLoadAl : StringInfo::PictureLoadFailed);
}

}  // namespace

void StagePictureOffer::Offer(const std::filesystem::path& path, InMainManager& manager) {
  const std::optional<std::string> bytes = ReadPicture(path);
  if (!bytes) {
    Log::Warning("StagePictureOffer: an opened picture cannot be read");
    Notice(manager, StringInfo::PictureUnreadable);
    return;
  }
  StagePicture::Reading reading = StagePicture::Read(*bytes);
  if (reading.status == StagePicture::Status::NoScene) {
    Notice(manager, StringInfo::PictureNoStage);
    return;
  }
  if (reading.status == StagePicture::Status::Damaged) {
    Notice(manager, StringInfo::PictureDamaged);
    return;
  }
  if (!FitsTheStage(reading.stage->child("MAIN"))) {
    Log::Warning("StagePictureOffer: an opened picture places more than a stage can");
    Notice(manager, StringInfo::PictureTooFull);
    return;
  }
  // Without an alert view nobody can agree, so nothing is loaded.
  if (!manager.alertView) return;
  // Shared ownership keeps the document alive until the player answers and lets the lambda that
  // captures it be copied.
  std::shared_ptr<pugi::xml_document> stage = std::move(reading.stage);
  Ref<InMainManager> target(&manager);
  AlertViewOptions options;
  options.okButtonDelegate = [target, stage] {
    if (target) Load(*target, *stage);
  };
  options.cancelButtonDelegate = [] {};
  manager.alertView->Alert(Localization::Get(StringInfo::PictureAsk), options);
}

}  // namespace meow
