// FighterAssets: the scene's cache of the shared fighter assets (attack, reaction and grab
// sets), loaded from content by resource path the first time a fighter names them. A scene
// system, so every fighter of a level shares one instance of each set and a new level loads
// them afresh.
#pragma once

#include "fighter/AssetRef.h"
#include "platform/core/Scene.h"

#include <functional>

#include <memory>
#include <string>
#include <typeindex>
#include <vector>

namespace engine {
class Resources;
}

namespace game {

class FighterAssets : public engine::SceneSystem {
public:
  explicit FighterAssets(engine::Resources* resources) : _resources(resources) {}

  // The scene's cache, created on first use over the runtime's Resources service.
  static FighterAssets& Of(engine::Scene& scene);

  // Loads `ref._path` (once per scene) into `ref._asset`. An empty path leaves the reference
  // empty. A missing or malformed file is reported in the log, naming the file, the field and
  // `owner`, and leaves the reference empty.
  template <class T>
  void Resolve(AssetRef<T>& ref, const std::string& owner) {
    if (ref._asset || ref._path.empty()) return;
    ref._asset = std::static_pointer_cast<T>(Find(ref._path, typeid(T)));
    if (ref._asset) return;
    auto asset = std::make_shared<T>();
    if (Load(ref._path, owner, [&](engine::FieldVisitor& visitor) { asset->DescribeFields(visitor); })) {
      _loaded.push_back({ref._path, typeid(T), asset});
      ref._asset = std::move(asset);
    }
  }

  // How many distinct assets this scene has loaded (for tests).
  std::size_t LoadedCount() const { return _loaded.size(); }

private:
  struct Entry {
    std::string path;
    std::type_index type;
    std::shared_ptr<void> asset;
  };
  std::shared_ptr<void> Find(const std::string& path, std::type_index type) const;
  // Reads the file's JSON object into a record through `describe`; false (logged) on failure.
  bool Load(const std::string& path, const std::string& owner,
            const std::function<void(engine::FieldVisitor&)>& describe);

  engine::Resources* _resources;  // the app's content; not owned; null in a scene without one
  std::vector<Entry> _loaded;     // in loading order
};

}  // namespace game
