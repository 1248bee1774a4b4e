#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace meow {

struct StoreResult {
  enum class Status { Ok, NotFound, Refused, Denied, TooLarge, Failed };

  Status status = Status::Failed;
  std::string bytes;  // the object's bytes after a successful Get
  std::string error;  // why it failed; never holds credentials
  long httpStatus = 0;

  bool Ok() const { return status == Status::Ok; }
  static StoreResult Fail(Status status, std::string error, long httpStatus = 0) {
    StoreResult result;
    result.status = status;
    result.error = std::move(error);
    result.httpStatus = httpStatus;
    return result;
  }
};

// The file storage of the cloud backend: whole objects put and fetched by
// key ("a/b/c.xml", see ObjectKey). Calls block; they may run on any thread,
// one at a time per store.
class ObjectStore {
 public:
  virtual ~ObjectStore() = default;

  // Stores the bytes unchanged under the key, replacing any earlier object.
  virtual StoreResult Put(std::string_view key, std::string_view bytes) = 0;
  // Fetches the object; TooLarge when it holds more than maxBytes.
  virtual StoreResult Get(std::string_view key, std::size_t maxBytes) = 0;
  // Where the object lives, for the log (no credentials).
  virtual std::string Locate(std::string_view key) const = 0;
};

}  // namespace meow
