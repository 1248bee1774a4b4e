/*
 * Carries a stage inside a PNG as a keyed text chunk and takes it out again, passing the chunk's
 * text through StageFragment::Read before handing it on.
 */
#include "data/StagePicture.h"

#include "data/StageFragment.h"
#include "engine/base/Log.h"
#include "engine/platform/PngTextChunk.h"

namespace meow {

std::string StagePicture::Embed(std::string png, std::string_view fragment) {
  if (!PngTextChunk::Embed(png, kKeyword, fragment)) {
    Log::Warning("StagePicture: the stage could not be added to the picture");
  }
  return png;
}

StagePicture::Reading StagePicture::Read(std::string_view png) {
  PngTextChunk::Result chunk = PngTextChunk::Find(png, kKeyword, kMaxCompressed, StageFragment::kMaxBytes);
  // A picture without the chunk is an ordinary one, so it gives NoScene and no log line, unlike a
  // damaged chunk.
  if (chunk.status == PngTextChunk::Status::Missing) return {};
  if (chunk.status == PngTextChunk::Status::Damaged) {
    Log::Warning("StagePicture: the picture's stage is damaged");
    return {Status::Damaged, nullptr};
  }
  std::unique_ptr<pugi::xml_document> stage = StageFragment::Read(chunk.text);
  if (!stage) return {Status::Damaged, nullptr};
  return {Status::Holds, std::move(stage)};
}

}  // namespace meow
