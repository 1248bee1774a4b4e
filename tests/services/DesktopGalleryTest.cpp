#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/base/Application.h"
#include "engine/base/LogCapture.h"
#include "services/DesktopGallery.h"
#include "support/TempDir.h"
#include "support/TextFile.h"

namespace meow {
namespace {

namespace fs = std::filesystem;

TEST(DesktopGallery, PicturesGoIntoTheAlbumFolderAndNeverOverwrite) {
  test::TempDir root;
  DesktopGallery gallery(root.Path() / "Pictures");
  ASSERT_TRUE(gallery.HasPermission("Meowdrobe"));
  const std::vector<std::string> expected = {"20261224203015.png", "20261224203015_1.png", "20261224203015_2.png"};
  for (size_t i = 0; i < expected.size(); ++i) {
    const auto saved = gallery.SavePicture("Meowdrobe", "20261224203015.png", "png" + std::to_string(i));
    ASSERT_EQ(saved.outcome, Gallery::Outcome::Saved);
    EXPECT_EQ(saved.name, expected[i]);
    EXPECT_EQ(saved.path, root.Path() / "Pictures" / "Meowdrobe" / expected[i]);
  }
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(test::ReadText(root.Path() / "Pictures" / "Meowdrobe" / expected[i]), "png" + std::to_string(i));
  }
}

TEST(DesktopGallery, AFolderThatCannotBeMadeIsARefusedPermissionAndWritesNothing) {
  test::TempDir root;
  test::WriteText(root.Path() / "file", "not a folder");
  DesktopGallery gallery(root.Path() / "file" / "Pictures");
  EXPECT_FALSE(gallery.HasPermission("Meowdrobe"));
  const auto saved = gallery.SavePicture("Meowdrobe", "a.png", "png");
  EXPECT_EQ(saved.outcome, Gallery::Outcome::NoPermission);
  EXPECT_EQ(test::ReadText(root.Path() / "file"), "not a folder");
}

TEST(DesktopGallery, AlbumAndPictureNamesMustBePlainNames) {
  test::TempDir root;
  DesktopGallery gallery(root.Path() / "Pictures");
  LogCapture log;
  for (const auto& [album, name] : std::vector<std::pair<std::string, std::string>>{
           {"..", "a.png"}, {"a/b", "a.png"}, {"", "a.png"}, {"Meowdrobe", "../a.png"}, {"Meowdrobe", ".."}}) {
    EXPECT_EQ(gallery.SavePicture(album, name, "png").outcome, Gallery::Outcome::Failed) << album << " " << name;
  }
  EXPECT_FALSE(gallery.HasPermission(".."));
  EXPECT_FALSE(fs::exists(root.Path() / "a.png"));
}

TEST(DesktopGallery, SettingsOpenTheNearestExistingFolderOfThePictures) {
  test::TempDir root;
  std::vector<std::string> opened;
  Application::SetUrlOpener([&opened](const std::string& what) {
    opened.push_back(what);
    return true;
  });
  DesktopGallery gallery(root.Path() / "missing" / "Pictures");
  EXPECT_TRUE(gallery.OpenPermissionSettings("Meowdrobe"));
  Application::SetUrlOpener(nullptr);
  EXPECT_EQ(opened, std::vector<std::string>{root.Path().string()});
}

TEST(DesktopGallery, DefaultRootFollowsTheXdgPicturesFolder) {
  test::TempDir home;
  const std::string oldHome = std::getenv("HOME") ? std::getenv("HOME") : "";
  setenv("HOME", home.Path().c_str(), 1);
  unsetenv("XDG_PICTURES_DIR");
  setenv("XDG_CONFIG_HOME", (home.Path() / "cfg").c_str(), 1);
  EXPECT_EQ(DesktopGallery::DefaultRoot(), home.Path() / "Pictures");
  fs::create_directories(home.Path() / "cfg");
  test::WriteText(home.Path() / "cfg" / "user-dirs.dirs", "# x\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\n");
  EXPECT_EQ(DesktopGallery::DefaultRoot(), home.Path() / "Bilder");
  setenv("XDG_PICTURES_DIR", "/srv/pics", 1);
  EXPECT_EQ(DesktopGallery::DefaultRoot(), fs::path("/srv/pics"));
  unsetenv("XDG_PICTURES_DIR");
  unsetenv("XDG_CONFIG_HOME");
  setenv("HOME", oldHome.c_str(), 1);
}

}  // namespace
}  // namespace meow
