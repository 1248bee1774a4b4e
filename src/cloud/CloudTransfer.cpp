/*
 * Moves a player's save files to and from an object store, with a manifest that marks a complete
 * set. Upload puts the files first and the manifest last; Download reads the manifest first and
 * accepts a file only when it agrees with its entry and passes the validator. Both refuse an
 * unusable user id before touching the store, and both report problems through the returned
 * outcome. Download hands the bytes back in the caller's list and writes no local file.
 */
#include "cloud/CloudTransfer.h"

#include "cloud/CloudManifest.h"
#include "cloud/CloudPaths.h"
#include "engine/base/Log.h"

namespace meow {
namespace {

void LogStoreFailure(const StoreResult& result) {
  Log::Info("Error Code: " + std::to_string(static_cast<int>(result.status)));
  Log::Info("HTTP Result Code: " + std::to_string(result.httpStatus));
  Log::Info(std::string("Recoverable: ") + (result.status == StoreResult::Status::Failed ? "True" : "False"));
}

}  // namespace

CloudOutcome CloudTransfer::Upload(ObjectStore& store, const std::string& userId,
                                   const std::vector<SaveFileBytes>& files) {
  if (!CloudPaths::IsValidUserId(userId)) return CloudOutcome::Refuse("the user id cannot be used in a storage path");
  CloudManifest manifest;
  std::string firstError;
  for (const SaveFileBytes& file : files) {
    const std::string key = CloudPaths::SaveFileKey(userId, file.name);
    Log::Info("Upload In " + key);
    const StoreResult result = store.Put(key, file.bytes);
    if (!result.Ok()) {
      Log::Warning("Cloud upload of " + file.name + " failed: " + result.error);
      // Only the first failure goes into the outcome; later ones are just logged.
      if (firstError.empty()) firstError = file.name + ": " + result.error;
      continue;
    }
    Log::Info("Finished uploading...");
    Log::Info("download url = " + store.Locate(key));
    manifest.files.push_back(CloudManifest::Describe(file.name, file.bytes));
  }
  // Without this stop, a manifest would list fewer files than the set holds. A manifest from an
  // earlier upload stays in the store, and any file whose bytes have changed since then no longer
  // matches it, so Download rejects the mix.
  if (!firstError.empty()) return CloudOutcome::Fail(firstError);
  const StoreResult result = store.Put(CloudPaths::ManifestKey(userId), manifest.ToJson());
  if (!result.Ok()) return CloudOutcome::Fail("manifest: " + result.error);
  return {CloudStatus::Succeeded, {}};
}

CloudOutcome CloudTransfer::Download(ObjectStore& store, const std::string& userId, std::vector<SaveFileBytes>& files,
                                     const Validator& validate) {
  if (!CloudPaths::IsValidUserId(userId)) return CloudOutcome::Refuse("the user id cannot be used in a storage path");
  // Every failure after the id check leaves through here. If the third file fails, the bytes
  // already stored for the first two are cleared too, so the caller never holds a partial set.
  const auto fail = [&files](std::string why) {
    for (SaveFileBytes& file : files) file.bytes.clear();
    Log::Info("File download fail!! " + why);
    return CloudOutcome::Fail(std::move(why));
  };
  const StoreResult manifestResult = store.Get(CloudPaths::ManifestKey(userId), kMaxManifestBytes);
  if (!manifestResult.Ok()) {
    LogStoreFailure(manifestResult);
    return fail("manifest: " + manifestResult.error);
  }
  const std::optional<CloudManifest> manifest = CloudManifest::Parse(manifestResult.bytes);
  if (!manifest) return fail("the manifest cannot be read");

  for (SaveFileBytes& file : files) {
    const std::string key = CloudPaths::SaveFileKey(userId, file.name);
    Log::Info("Download From " + key + ", In " + file.localPath);
    // The entry is looked up before the fetch, so a file the manifest does not list costs no
    // download.
    const CloudManifest::Entry* entry = manifest->Find(file.name);
    if (!entry) return fail(file.name + " is not in the manifest");
    StoreResult result = store.Get(key, kMaxFileBytes);
    if (!result.Ok()) {
      LogStoreFailure(result);
      return fail(file.name + ": " + result.error);
    }
    if (!CloudManifest::Matches(*entry, result.bytes)) return fail(file.name + " does not match the manifest");
    // The validator runs only on bytes that already match the manifest. It must be callable, since
    // an empty std::function would throw here.
    if (const std::string problem = validate(file.name, result.bytes); !problem.empty()) {
      return fail(file.name + ": " + problem);
    }
    // Moving empties the result, so this has to come after both checks.
    file.bytes = std::move(result.bytes);
    Log::Info("File downloaded.");
  }
  return {CloudStatus::Succeeded, {}};
}

}  // namespace meow
