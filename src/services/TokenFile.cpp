/*
 * Keeps the account as a flat JSON object of four strings, and treats a file it cannot use as no
 * account at all. Load narrows the file's rights before reading it, and Save sets them again after
 * writing.
 */
#include "services/TokenFile.h"

#include <sys/stat.h>

#include <nlohmann/json.hpp>

#include "engine/base/AtomicFile.h"

namespace meow {

std::optional<TokenFile::Account> TokenFile::Load(const std::filesystem::path& path) {
  std::error_code error;
  // If the size cannot be read, file_size returns the largest value, so that case is refused along
  // with files over 256 KiB.
  if (!std::filesystem::is_regular_file(path, error) || std::filesystem::file_size(path, error) > 256 * 1024) {
    return std::nullopt;
  }
  ::chmod(path.c_str(), S_IRUSR | S_IWUSR);  // in case it was copied in with wider rights
  const std::optional<std::string> bytes = AtomicFile::ReadAll(path);
  if (!bytes) return std::nullopt;
  // With exceptions off, malformed text gives a discarded value, which fails the object test
  // below.
  const nlohmann::json json = nlohmann::json::parse(*bytes, nullptr, false);
  if (!json.is_object()) return std::nullopt;
  Account account;
  account.subject = json.value("subject", "");
  account.name = json.value("name", "");
  account.idToken = json.value("id_token", "");
  account.refreshToken = json.value("refresh_token", "");
  // The subject is the one required field; the others may be empty.
  if (account.subject.empty()) return std::nullopt;
  return account;
}

bool TokenFile::Save(const std::filesystem::path& path, const Account& account) {
  std::error_code error;
  std::filesystem::create_directories(path.parent_path(), error);
  const nlohmann::json json = {{"subject", account.subject},
                               {"name", account.name},
                               {"id_token", account.idToken},
                               {"refresh_token", account.refreshToken}};
  // The temporary file is made with mode 0600 and renamed into place.
  if (!AtomicFile::Write(path, json.dump())) return false;
  // A failure here makes Save report false although the file has been written.
  return ::chmod(path.c_str(), S_IRUSR | S_IWUSR) == 0;
}

void TokenFile::Remove(const std::filesystem::path& path) {
  std::error_code error;
  std::filesystem::remove(path, error);
}

}  // namespace meow
