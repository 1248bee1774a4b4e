/*
 * Holds the one gallery the game uses, created on first request unless Use has set another, and
 * builds numbered file names. Passing null to Use makes the next Current create the default again.
 */
#include "services/Gallery.h"

#include "services/DesktopGallery.h"

namespace meow {
namespace {

std::shared_ptr<Gallery>& Slot() {
  static std::shared_ptr<Gallery> gallery;
  return gallery;
}

}  // namespace

std::shared_ptr<Gallery> Gallery::Current() {
  if (!Slot()) Slot() = std::make_shared<DesktopGallery>(DesktopGallery::DefaultRoot());
  return Slot();
}

void Gallery::Use(std::shared_ptr<Gallery> gallery) { Slot() = std::move(gallery); }

std::string Gallery::NumberedName(const std::string& name, int number) {
  // Only the last dot splits the name: "a.b.png" with 2 becomes "a.b_2.png".
  const size_t dot = name.rfind('.');
  const std::string stem = dot == std::string::npos ? name : name.substr(0, dot);
  const std::string extension = dot == std::string::npos ? std::string() : name.substr(dot);
  return stem + "_" + std::to_string(number) + extension;
}

}  // namespace meow
