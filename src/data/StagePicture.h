#pragma once

#include <memory>
#include <string>
#include <string_view>

#include <pugixml.hpp>

namespace meow {

// A captured picture that carries its stage: the stage fragment, compressed in
// a text chunk of the PNG.
class StagePicture {
 public:
  static constexpr std::string_view kKeyword = "meowdrobe-stage";
  static constexpr size_t kMaxCompressed = 256 * 1024;

  enum class Status { Holds, NoScene, Damaged };
  struct Reading {
    Status status = Status::NoScene;
    std::unique_ptr<pugi::xml_document> stage;  // set when it holds one
  };

  // The PNG with the stage added, or the PNG as it was when it cannot be.
  static std::string Embed(std::string png, std::string_view fragment);
  static Reading Read(std::string_view png);
};

}  // namespace meow
