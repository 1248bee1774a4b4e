/*
 * Turns a layout name into a parsed document, reading the packaged file on the first request and
 * answering later ones from a process-wide cache. Scene and prefab lookups share Load and differ
 * only in the folder, and LoadScene passes the document on to LayoutBuilder. Failures are logged
 * here and come back as null or false.
 */
#include "engine/layout/LayoutLoader.h"

#include <map>

#include "engine/base/Log.h"
#include "engine/base/PackagedData.h"
#include "engine/core/SceneManager.h"
#include "engine/layout/LayoutBuilder.h"
#include "engine/layout/LayoutDocument.h"

namespace meow {

namespace {

std::map<std::string, std::shared_ptr<const LayoutDocument>, std::less<>>& Cache() {
  static std::map<std::string, std::shared_ptr<const LayoutDocument>, std::less<>> cache;
  return cache;
}

std::shared_ptr<const LayoutDocument> Load(std::string_view folder, std::string_view name) {
  std::string path = std::string(folder) + "/" + std::string(name) + ".xml";
  // The key is the whole path, so a scene and a prefab of the same name stay apart. A hit skips
  // the name check, since an entry is stored only after its name passed.
  if (auto it = Cache().find(path); it != Cache().end()) return it->second;
  if (!LayoutLoader::IsSafeName(name)) {
    Log::Error("Layout name not allowed: " + std::string(name));
    return nullptr;
  }
  std::optional<std::string> text = PackagedData::Read(path);
  if (!text) {
    Log::Error("Layout file not found: " + path);
    return nullptr;
  }
  std::string error;
  auto doc = LayoutDocument::Parse(std::move(*text), path, &error);
  if (!doc) {
    Log::Error("Layout file unreadable: " + error);
    return nullptr;
  }
  // Only successes are stored, so a missing or malformed file is read and logged again on the next
  // request.
  Cache()[path] = doc;
  return doc;
}

}  // namespace

bool LayoutLoader::IsSafeName(std::string_view name) {
  if (name.empty()) return false;
  for (char c : name) {
    bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
              c == ' ' || c == '.';
    if (!ok) return false;
  }
  // Single dots pass, as in "level.1", but two in a row do not; with slashes already refused, a
  // name cannot lead out of its folder.
  return name.find("..") == std::string_view::npos;
}

std::shared_ptr<const LayoutDocument> LayoutLoader::PrefabDocument(std::string_view name) {
  return Load("prefabs", name);
}
std::shared_ptr<const LayoutDocument> LayoutLoader::SceneDocument(std::string_view name) {
  return Load("scenes", name);
}

// Drops only the cache's references; a document still held by a caller lives until that caller
// lets go.
void LayoutLoader::ClearCache() { Cache().clear(); }

bool LayoutLoader::LoadScene(std::string_view name, Scene& scene) {
  // BuildScene takes no scene and puts its roots into the active one, so any other scene is
  // refused before anything is built.
  if (&scene != SceneManager::ActiveScene()) {
    Log::Error("Layout scenes build into the active scene: " + std::string(name));
    return false;
  }
  auto doc = SceneDocument(name);
  if (!doc) return false;
  std::string error;
  if (!LayoutBuilder::BuildScene(*doc, &error)) {
    Log::Error("Scene layout error: " + error);
    return false;
  }
  return true;
}

}  // namespace meow
