#pragma once

#include <filesystem>

#include "services/Gallery.h"

namespace meow {

// Albums are folders under a pictures folder. A folder that cannot be made
// or written stands for a refused permission; the "settings" are the file
// manager opened on the pictures folder.
class DesktopGallery : public Gallery {
 public:
  explicit DesktopGallery(std::filesystem::path root);

  // $XDG_PICTURES_DIR, else the XDG user-dirs entry, else ~/Pictures.
  static std::filesystem::path DefaultRoot();

  bool HasPermission(const std::string& album) override;
  SaveResult SavePicture(const std::string& album, const std::string& name, std::string_view png) override;
  bool OpenPermissionSettings(const std::string& album) override;

  const std::filesystem::path& Root() const { return root_; }

 private:
  // The album's folder, or empty when the album name is not one plain folder name.
  std::filesystem::path AlbumFolder(const std::string& album) const;

  std::filesystem::path root_;
};

}  // namespace meow
