/*
 * Keeps each object as one file whose relative path is the key. Put and Get both turn the key into
 * a path through FileOf, which checks the text of the key first and then where links on disk lead;
 * an empty path means refusal. Refusals and file errors come back as StoreResult statuses.
 */
#include "services/LocalFolderStore.h"

#include <system_error>

#include "engine/base/AtomicFile.h"
#include "services/ObjectKey.h"

namespace fs = std::filesystem;

namespace meow {
namespace {

// Compares whole path components, so /data/ab is not inside /data/a. Both paths must already be
// canonical, since links and ".." are not resolved here.
bool IsInside(const fs::path& path, const fs::path& folder) {
  auto p = path.begin();
  for (auto f = folder.begin(); f != folder.end(); ++f, ++p) {
    if (p == path.end() || *p != *f) return false;
  }
  return true;
}

}  // namespace

// Made absolute once, so a later change of the working directory does not move the store.
LocalFolderStore::LocalFolderStore(fs::path folder) : folder_(fs::absolute(std::move(folder)).lexically_normal()) {}

fs::path LocalFolderStore::FileOf(std::string_view key) const {
  if (!ObjectKey::IsValid(key)) return {};
  const fs::path file = folder_ / fs::path(std::string(key));
  std::error_code error;
  const fs::path realFolder = fs::weakly_canonical(folder_, error);
  if (error) return {};
  // weakly_canonical resolves the part that exists and keeps the rest, so a file not yet written
  // can be checked too.
  const fs::path realFile = fs::weakly_canonical(file, error);
  if (error || !IsInside(realFile, realFolder)) return {};
  return file;
}

StoreResult LocalFolderStore::Put(std::string_view key, std::string_view bytes) {
  const fs::path file = FileOf(key);
  if (file.empty()) return StoreResult::Fail(StoreResult::Status::Refused, "the key is not allowed");
  std::error_code error;
  fs::create_directories(file.parent_path(), error);
  if (error) return StoreResult::Fail(StoreResult::Status::Failed, "cannot make the folder: " + error.message());
  // The parent folders exist by now, so this second check resolves the whole way to the file,
  // including a link that came in since the first one.
  if (FileOf(key).empty()) return StoreResult::Fail(StoreResult::Status::Refused, "the key is not allowed");
  if (!AtomicFile::Write(file, bytes)) return StoreResult::Fail(StoreResult::Status::Failed, "the file cannot be written");
  StoreResult result;
  result.status = StoreResult::Status::Ok;
  return result;
}

StoreResult LocalFolderStore::Get(std::string_view key, std::size_t maxBytes) {
  const fs::path file = FileOf(key);
  if (file.empty()) return StoreResult::Fail(StoreResult::Status::Refused, "the key is not allowed");
  std::error_code error;
  if (!fs::is_regular_file(file, error)) return StoreResult::Fail(StoreResult::Status::NotFound, "no such object");
  const std::uintmax_t size = fs::file_size(file, error);
  if (error) return StoreResult::Fail(StoreResult::Status::Failed, "cannot read the object: " + error.message());
  if (size > maxBytes) return StoreResult::Fail(StoreResult::Status::TooLarge, "the object is larger than allowed");
  std::optional<std::string> bytes = AtomicFile::ReadAll(file);
  if (!bytes) return StoreResult::Fail(StoreResult::Status::Failed, "cannot read the object");
  // The file may have grown since file_size, so the limit is tested again on the bytes read.
  if (bytes->size() > maxBytes) return StoreResult::Fail(StoreResult::Status::TooLarge, "the object is larger than allowed");
  StoreResult result;
  result.status = StoreResult::Status::Ok;
  result.bytes = std::move(*bytes);
  return result;
}

std::string LocalFolderStore::Locate(std::string_view key) const { return (folder_ / std::string(key)).string(); }

}  // namespace meow
