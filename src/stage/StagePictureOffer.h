#pragma once

#include <cstdint>
#include <filesystem>

namespace meow {

class InMainManager;

// A picture opened on the main screen: one that carries a whole stage is
// offered in place of the stage after the player agrees, and loaded like a
// slot; any other says why and changes nothing.
class StagePictureOffer {
 public:
  // Larger files are not read (a double-size RGBA capture is far smaller).
  static constexpr std::uintmax_t kMaxFileBytes = 128u << 20;

  StagePictureOffer() = delete;
  static void Offer(const std::filesystem::path& path, InMainManager& manager);
};

}  // namespace meow
