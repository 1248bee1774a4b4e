#include "stage/StagePictureOffer.h"

#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>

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

void Load(InMainManager& manager, const pugi::xml_document& stage) {
  XMLManager* store = XMLManager::Instance();
  if (!store) return;
  manager.RemoveStageObjects();
  const bool loaded = store->LoadPictureStage(stage.child("MAIN"));
  if (manager.mainCanvas) manager.mainCanvas->SetBottomToolBar(manager.mainCanvas->nowObjMenu);
  manager.Init();
  const int notOwned = manager.NotOwnedCount();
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
  if (!manager.alertView) return;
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
