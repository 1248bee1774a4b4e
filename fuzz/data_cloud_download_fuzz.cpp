// Feeds arbitrary bytes as a cloud download: as the manifest, or (first byte
// odd) as one of the three save files under a matching manifest, through the
// restore's checks.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

#include "cloud/CloudManifest.h"
#include "cloud/CloudPaths.h"
#include "cloud/CloudTransfer.h"
#include "data/XmlDocuments.h"
#include "engine/base/Log.h"

namespace {

// Runs CloudTransfer::Download against a store held in a map, so no network is involved. Each run
// fills a new store with three tiny save files and describes them in a manifest, then puts the
// input in place of either the manifest or one file. The first byte makes that choice and the rest
// is the content. Get refuses an object larger than the caller's limit, so the size limit is
// exercised as well.
class MemoryStore : public meow::ObjectStore {
 public:
  std::map<std::string, std::string> objects;
  meow::StoreResult Put(std::string_view key, std::string_view bytes) override {
    objects[std::string(key)] = std::string(bytes);
    return {meow::StoreResult::Status::Ok, {}, {}, 200};
  }
  meow::StoreResult Get(std::string_view key, std::size_t maxBytes) override {
    const auto it = objects.find(std::string(key));
    if (it == objects.end()) return meow::StoreResult::Fail(meow::StoreResult::Status::NotFound, "none");
    if (it->second.size() > maxBytes) return meow::StoreResult::Fail(meow::StoreResult::Status::TooLarge, "large");
    return {meow::StoreResult::Status::Ok, it->second, {}, 200};
  }
  std::string Locate(std::string_view key) const override { return std::string(key); }
};

const char* const kNames[] = {"PomletData", "User", "UserHave"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const int quiet = [] {
    meow::Log::RemoveSink(0);
    return 0;
  }();
  (void)quiet;
  // Without a first byte there is nothing to choose by; a single byte is valid and gives empty
  // content.
  if (size == 0) return 0;
  const std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  MemoryStore store;
  meow::CloudManifest manifest;
  for (const char* name : kNames) {
    const std::string content = "<" + std::string(name) + "/>";
    store.objects[meow::CloudPaths::SaveFileKey("abc", name)] = content;
    manifest.files.push_back(meow::CloudManifest::Describe(name, content));
  }
  // The files keep their valid content here, and the manifest built above is not stored.
  if (data[0] % 2 == 0) {
    store.objects[meow::CloudPaths::ManifestKey("abc")] = bytes;
  } else {
    // Dividing by two drops the bit already used: byte 1 picks PomletData, 3 picks User, 5 picks
    // UserHave and 7 starts over.
    const char* name = kNames[(data[0] / 2) % 3];
    store.objects[meow::CloudPaths::SaveFileKey("abc", name)] = bytes;
    // Describes the replaced file again, so that its entry matches the input and a mismatch does
    // not hide the checks on the content.
    for (auto& entry : manifest.files) {
      if (entry.name == name) entry = meow::CloudManifest::Describe(name, bytes);
    }
    store.objects[meow::CloudPaths::ManifestKey("abc")] = manifest.ToJson();
  }
  std::vector<meow::SaveFileBytes> files;
  for (const char* name : kNames) files.push_back({name, name, {}});
  meow::CloudTransfer::Download(store, "abc", files, meow::XmlDocuments::SaveFileProblem);
  return 0;
}
