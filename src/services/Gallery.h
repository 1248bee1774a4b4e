#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace meow {

// Where saved pictures go: named albums of PNG files.
class Gallery {
 public:
  enum class Outcome { Saved, NoPermission, Failed };
  struct SaveResult {
    Outcome outcome = Outcome::Failed;
    std::string name;  // the file name used (a taken name gets "_1", "_2", ...)
    std::filesystem::path path;
  };

  virtual ~Gallery() = default;

  // Pictures may be stored in `album` (it exists or can be made, and is writable).
  virtual bool HasPermission(const std::string& album) = 0;
  // Stores PNG bytes as `name` in `album`; never overwrites a picture.
  virtual SaveResult SavePicture(const std::string& album, const std::string& name, std::string_view png) = 0;
  // Shows the player where the permission is granted.
  virtual bool OpenPermissionSettings(const std::string& album) = 0;

  // The gallery of the running game (the desktop one unless set).
  static std::shared_ptr<Gallery> Current();
  static void Use(std::shared_ptr<Gallery> gallery);

  // `name` ("x.png") or the first of "x_1.png", "x_2.png", ... that `taken` refuses.
  template <class Taken>
  static std::string FreeName(const std::string& name, Taken taken);
  static std::string NumberedName(const std::string& name, int number);
};

template <class Taken>
std::string Gallery::FreeName(const std::string& name, Taken taken) {
  std::string candidate = name;
  for (int number = 1; taken(candidate); ++number) candidate = NumberedName(name, number);
  return candidate;
}

}  // namespace meow
