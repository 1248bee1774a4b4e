/*
 * Turns a set of save files into a JSON record of names, sizes and hashes, and checks bytes
 * against such a record. On upload, Describe makes the entries and ToJson writes them; on restore,
 * Parse rebuilds them, Find picks one by name and Matches compares the downloaded bytes. ToJson
 * and Parse must agree on field names and version, or a freshly written manifest would be refused.
 */
#include "cloud/CloudManifest.h"

#include <nlohmann/json.hpp>

#include "services/Crypto.h"

namespace meow {

const CloudManifest::Entry* CloudManifest::Find(std::string_view name) const {
  for (const Entry& entry : files) {
    if (entry.name == name) return &entry;
  }
  return nullptr;
}

bool CloudManifest::Matches(const Entry& entry, std::string_view bytes) {
  // The size is compared first, so bytes of the wrong length are rejected without hashing. The
  // hashes are compared as text, so letter case counts.
  return entry.size == bytes.size() && entry.sha256 == Crypto::Sha256Hex(bytes);
}

CloudManifest::Entry CloudManifest::Describe(std::string name, std::string_view bytes) {
  return {std::move(name), bytes.size(), Crypto::Sha256Hex(bytes)};
}

std::string CloudManifest::ToJson() const {
  nlohmann::json json;
  json["version"] = kVersion;
  json["files"] = nlohmann::json::array();
  for (const Entry& entry : files) {
    json["files"].push_back({{"name", entry.name}, {"size", entry.size}, {"sha256", entry.sha256}});
  }
  return json.dump(2);
}

std::optional<CloudManifest> CloudManifest::Parse(std::string_view text) {
  // With exceptions switched off, broken JSON comes back as a discarded value instead of a throw.
  const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
  if (json.is_discarded() || !json.is_object()) return std::nullopt;
  const auto version = json.find("version");
  const auto files = json.find("files");
  if (version == json.end() || *version != kVersion || files == json.end() || !files->is_array()) return std::nullopt;
  CloudManifest manifest;
  for (const nlohmann::json& item : *files) {
    if (!item.is_object()) return std::nullopt;
    const auto name = item.find("name"), size = item.find("size"), sha = item.find("sha256");
    // A negative or fractional size is refused here. Of the hash only the length is checked (32
    // bytes give 64 hex digits); wrong text of that length fails later in Matches.
    if (name == item.end() || !name->is_string() || size == item.end() || !size->is_number_unsigned() ||
        sha == item.end() || !sha->is_string() || sha->get<std::string>().size() != 64) {
      return std::nullopt;
    }
    manifest.files.push_back({name->get<std::string>(), size->get<std::uint64_t>(), sha->get<std::string>()});
  }
  return manifest;
}

}  // namespace meow
