/*
 * Replaces whole files through a temporary name in the target's folder, reads them back, and
 * counts replacements per path. Write creates, fills, syncs and closes the temporary file, in that
 * order, before PutInPlace renames it; LinkCopy makes a hard link instead and shares that last
 * stage. Failures travel as false plus errno, which is why errno is saved before any cleanup call.
 * The fault injector is asked at the individual steps and sets errno as a real failure would.
 */
#include "engine/base/AtomicFile.h"

#include "engine/base/Log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <unordered_map>
#include <utility>

namespace meow {
namespace {

namespace fs = std::filesystem;

AtomicFile::FaultInjector& Injector() {
  static AtomicFile::FaultInjector injector;
  return injector;
}

// The mutex guards the map as well as the two remembered strings, since counting and asking may
// happen on different threads.
struct WriteCounts {
  std::mutex mutex;
  std::unordered_map<std::string, uint64_t> byPath;
  // The last absolute path asked about and its key: asking every frame makes no string.
  std::string lastAsked;
  std::string lastKey;
};

WriteCounts& Counts() {
  static WriteCounts counts;
  return counts;
}

// Makes different spellings of a path share one count: from folder /g, "a/../b.xml" and "/g/b.xml"
// both become "/g/b.xml". The clean-up is purely textual, so symbolic links are not resolved.
std::string CountKey(const fs::path& path) {
  std::error_code ec;
  const fs::path absolute = fs::absolute(path, ec);
  return (ec ? path : absolute).lexically_normal().string();
}

bool Injected(AtomicFile::Step step);

// Renames a finished temporary file over `path`, counts the write and, when
// asked, syncs the folder; false (errno set) when the rename fails.
bool PutInPlace(const std::string& tempName, const fs::path& path, bool syncFolder) {
  // An injected fault short-circuits the condition, so the real rename does not run.
  if (Injected(AtomicFile::Step::Rename) || ::rename(tempName.c_str(), path.c_str()) != 0) return false;
  {
    std::lock_guard lock(Counts().mutex);
    ++Counts().byPath[CountKey(path)];
  }
  if (!syncFolder) return true;
  // A bare file name has no parent part; its folder is the current one.
  const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
  // Syncing a file does not cover its name in the folder, so the rename needs a sync of the folder
  // itself to last through a power cut.
  const int folderFd =
      Injected(AtomicFile::Step::SyncFolder) ? -1 : ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  const bool synced = folderFd >= 0 && ::fsync(folderFd) == 0;
  // Taken before close, which may overwrite errno.
  const int error = errno;
  if (folderFd >= 0) ::close(folderFd);
  if (!synced) {
    // The new file is in place; only its folder entry may not be on disk yet.
    Log::Warning("AtomicFile: " + std::string(AtomicFile::StepName(AtomicFile::Step::SyncFolder)) + " failed for " +
                 path.string() + ": " + std::strerror(error) + "; the new content is in place");
  }
  return true;
}

// Sets errno so that callers can report an injected fault along the same path as a real one.
bool Injected(AtomicFile::Step step) {
  if (Injector() && Injector()(step)) {
    errno = EIO;
    return true;
  }
  return false;
}

// write may take fewer bytes than offered: if 4096 of 10000 are accepted, the view shrinks to the
// remaining 5904 and the loop goes on. A call interrupted by a signal is simply repeated.
bool WriteFully(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<size_t>(written));
  }
  return true;
}

bool WriteStep(int fd, std::string_view bytes) {
  if (Injector() && Injector()(AtomicFile::Step::Write)) {
    // Behave like a disk that fills up half way.
    WriteFully(fd, bytes.substr(0, bytes.size() / 2));
    errno = ENOSPC;
    return false;
  }
  return WriteFully(fd, bytes);
}

// Takes the error as a value because building the message could change errno.
void Fail(AtomicFile::Step step, const fs::path& path, int error) {
  std::string message = "AtomicFile: ";
  message += AtomicFile::StepName(step);
  message += " failed for ";
  message += path.string();
  message += ": ";
  message += std::strerror(error);
  Log::Error(message);
}

}  // namespace

bool AtomicFile::Write(const fs::path& path, std::string_view bytes) {
  const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
  // For "saves/a.xml" this gives "saves/.a.xml.tmpXXXXXX". mkostemp needs the six X's at the end
  // and overwrites them in place, and sharing the folder keeps the rename within one file system.
  std::string tempName = (folder / ("." + path.filename().string() + ".tmpXXXXXX")).string();

  int fd = Injected(Step::CreateTemp) ? -1 : ::mkostemp(tempName.data(), O_CLOEXEC);
  if (fd < 0) {
    Fail(Step::CreateTemp, path, errno);
    return false;
  }

  // Shared exit for failures once the temporary file exists. It saves errno first, since close and
  // unlink can change it, then removes the temporary file and logs the step.
  auto abandon = [&](Step step) {
    const int error = errno;
    if (fd >= 0) ::close(fd);
    ::unlink(tempName.c_str());
    Fail(step, path, error);
    return false;
  };

  if (!WriteStep(fd, bytes)) return abandon(Step::Write);
  // The data must reach the disk before the rename; otherwise a power cut could leave the new name
  // pointing at incomplete content.
  if (Injected(Step::SyncFile) || ::fsync(fd) != 0) return abandon(Step::SyncFile);
  // fd becomes -1 before the result of close is known, so abandon does not close the same
  // descriptor twice.
  if (::close(std::exchange(fd, -1)) != 0 || Injected(Step::CloseFile)) return abandon(Step::CloseFile);
  if (!PutInPlace(tempName, path, true)) return abandon(Step::Rename);
  return true;
}

bool AtomicFile::LinkCopy(const fs::path& from, const fs::path& to) {
  const fs::path folder = to.has_parent_path() ? to.parent_path() : fs::path(".");
  // A free temporary name beside the target, then a second name for `from`'s data there.
  std::string tempName = (folder / ("." + to.filename().string() + ".lnkXXXXXX")).string();
  // Only the unique name is wanted here. link refuses a name that already exists, so the empty
  // file is removed before the link is made.
  const int fd = ::mkostemp(tempName.data(), O_CLOEXEC);
  if (fd < 0) return false;
  ::close(fd);
  ::unlink(tempName.c_str());
  // Failing to link is not logged, so a caller can fall back to another way of copying; a failed
  // rename is logged.
  if (Injected(Step::Link) || ::link(from.c_str(), tempName.c_str()) != 0) return false;
  if (!PutInPlace(tempName, to, false)) {
    const int error = errno;
    ::unlink(tempName.c_str());
    Fail(Step::Rename, to, error);
    return false;
  }
  return true;
}

uint64_t AtomicFile::WriteCount(const std::string& path) {
  WriteCounts& counts = Counts();
  std::lock_guard lock(counts.mutex);
  // A relative path depends on the current folder, which can change, so its key is worked out on
  // each call and not remembered.
  if (path.empty() || path.front() != '/') {
    const auto it = counts.byPath.find(CountKey(fs::path(path)));
    return it == counts.byPath.end() ? 0 : it->second;
  }
  if (path != counts.lastAsked) {
    counts.lastAsked = path;
    counts.lastKey = CountKey(fs::path(path));
  }
  // Only the key is remembered, not the count, which may have grown since the last call.
  const auto it = counts.byPath.find(counts.lastKey);
  return it == counts.byPath.end() ? 0 : it->second;
}

std::optional<std::string> AtomicFile::ReadAll(const fs::path& path) {
  struct stat info {};
  return ReadAll(path, info);
}

// The status comes from the open descriptor, so it describes the very file being read even if the
// name is replaced meanwhile. Folders, pipes and other non-regular files give nullopt.
std::optional<std::string> AtomicFile::ReadAll(const fs::path& path, struct stat& info) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return std::nullopt;
  }
  // Read straight into the string; a file that grew meanwhile is read to its end.
  std::string bytes(static_cast<size_t>(info.st_size) + 1, '\0');
  // The buffer is one byte larger than the reported size, so an unchanged file ends in one read:
  // 100 bytes come back for a request of 101, and the short read stops the loop. The extra byte
  // also keeps the size above zero, so doubling it always grows it.
  size_t filled = 0;
  for (;;) {
    if (filled == bytes.size()) bytes.resize(bytes.size() * 2);
    const ssize_t got = ::read(fd, bytes.data() + filled, bytes.size() - filled);
    if (got < 0) {
      if (errno == EINTR) continue;
      ::close(fd);
      return std::nullopt;
    }
    if (got == 0) break;
    filled += static_cast<size_t>(got);
    // A short read of a regular file is its end.
    if (filled < bytes.size()) break;
  }
  ::close(fd);
  // Cuts off the unused tail; an empty file gives an empty string, not nullopt.
  bytes.resize(filled);
  return bytes;
}

void AtomicFile::SetFaultInjector(FaultInjector injector) { Injector() = std::move(injector); }

std::string_view AtomicFile::StepName(Step step) {
  switch (step) {
    case Step::CreateTemp:
      return "create temporary file";
    case Step::Write:
      return "write";
    case Step::SyncFile:
      return "file sync";
    case Step::CloseFile:
      return "close";
    case Step::Rename:
      return "rename";
    case Step::SyncFolder:
      return "folder sync";
    case Step::Link:
      return "link";
  }
  return "unknown step";
}

}  // namespace meow
