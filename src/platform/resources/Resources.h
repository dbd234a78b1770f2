// Resources: the game's content by resource path ("items/2Wrench", "Levels/Level7"), read
// from <content root>/<path>.json and cached; builds templates into scenes and clones live
// objects. The app owns one and provides it through Runtime::Provide<Resources>().
#pragma once

#include "platform/core/Ref.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Object;
class Scene;

class Resources {
public:
  explicit Resources(std::filesystem::path contentRoot);

  const std::filesystem::path& ContentRoot() const { return _root; }
  // The name messages use for a resource's file ("items/2Wrench.json").
  static std::string FileName(const std::string& resourcePath) { return resourcePath + ".json"; }

  // The parsed file, read once and then cached. Paths that leave the content folder (an
  // absolute path, "..", an empty step) are refused. Throws std::runtime_error naming the file.
  std::shared_ptr<const nlohmann::json> Load(const std::string& resourcePath);
  // <root>/<path>.json, after the checks above. Throws when the path is refused.
  std::filesystem::path FilePath(const std::string& resourcePath) const;
  // The same checks for any content file: <root>/<path><extension> (a sprite's ".png").
  static std::filesystem::path ContentFile(const std::filesystem::path& root, const std::string& resourcePath,
                                           const std::string& extension);
  void ClearCache() { _cache.clear(); }
  // Places a document under `resourcePath` as if it had been read from its file (tools and the
  // fuzz targets build content that is not on disk). Replaces what the cache held there.
  void Put(const std::string& resourcePath, nlohmann::json document) {
    _cache[resourcePath] = std::make_shared<const nlohmann::json>(std::move(document));
  }

  // Builds the template at `resourcePath` into `scene` under `parent` (a root when null).
  // Hooks (OnCreate, OnEnable) run after every field and reference of the tree is set.
  // Throws std::runtime_error naming the file, the object and the field; nothing is left
  // behind in the scene on failure (the half-built tree is removed at the end of the frame).
  Object* Instantiate(Scene& scene, const std::string& resourcePath, Object* parent = nullptr);
  // Instantiate for per-frame code: a failure is logged and gives null.
  Object* TryInstantiate(Scene& scene, const std::string& resourcePath, Object* parent = nullptr);
  // A copy of a live object tree (its current field values), through the same field lists.
  // References into the tree point into the copy; references outside it stay as they are.
  Object* Clone(Scene& scene, const Object& original, Object* parent = nullptr);
  // An object tree as indented JSON, for debugging. References inside the tree are paths
  // from its root; references outside it are scene paths ("/Level/Spawn").
  std::string Dump(const Object& root) const;

private:
  // Builds one tree inside its own construction scope and runs its hooks; on any failure the
  // half-built tree is discarded and the error, naming `file`, thrown on.
  Object* BuildTree(Scene& scene, const nlohmann::json& description, Object* parent, const std::string& file,
                    std::vector<Ref<Object>>* cloneReferences);

  std::filesystem::path _root;
  std::unordered_map<std::string, std::shared_ptr<const nlohmann::json>> _cache;
};

}  // namespace engine
