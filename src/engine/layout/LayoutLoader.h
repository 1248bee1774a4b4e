#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace meow {

class LayoutDocument;
class Scene;

// Layout files of the packaged data: scenes/<Name>.xml and prefabs/<Name>.xml.
// Parsed documents are cached by name. Failures are logged with file and line.
class LayoutLoader {
 public:
  // The scene source for SceneManager: builds scenes/<name>.xml into the
  // active scene (which SceneManager has just made `scene`).
  static bool LoadScene(std::string_view name, Scene& scene);
  // Parsed prefabs/<name>.xml, or null (logged).
  static std::shared_ptr<const LayoutDocument> PrefabDocument(std::string_view name);
  static std::shared_ptr<const LayoutDocument> SceneDocument(std::string_view name);
  // Forgets parsed documents (after the packaged files changed).
  static void ClearCache();
  static bool IsSafeName(std::string_view name);
};

}  // namespace meow
