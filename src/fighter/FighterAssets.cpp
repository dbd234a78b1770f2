// FighterAssets: loading the shared fighter sets from content, once per scene.
#include "fighter/FighterAssets.h"

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/resources/JsonFieldReader.h"
#include "platform/resources/Resources.h"

#include <stdexcept>

namespace game {

// The lookup must come before the add, so that fighters resolving their sets in one scene meet in
// a single cache.
FighterAssets& FighterAssets::Of(engine::Scene& scene) {
  if (auto* assets = scene.GetSystem<FighterAssets>()) return *assets;
  return scene.AddSystem<FighterAssets>(scene.GetRuntime().Service<engine::Resources>());
}

std::shared_ptr<void> FighterAssets::Find(const std::string& path, std::type_index type) const {
  // Both path and type must match. Resolve casts the untyped pointer straight to its T, so an
  // entry stored under the same path for another type has to count as a miss.
  for (const Entry& entry : _loaded)
    if (entry.path == path && entry.type == type) return entry.asset;
  return nullptr;
}

bool FighterAssets::Load(const std::string& path, const std::string& owner,
                         const std::function<void(engine::FieldVisitor&)>& describe) {
  if (!_resources) {
    engine::Log::Error("{}: cannot load the set \"{}\": no content service", owner, path);
    return false;
  }
  // An exception from loading, describing or finishing ends in the same false. Resolve then stores
  // no entry, so the next reference to that path tries the file again.
  try {
    const auto json = _resources->Load(path);
    engine::JsonFieldReader reader(*json, engine::Resources::FileName(path), engine::JsonFieldReader::Pass::Values);
    describe(reader);
    reader.Finish();
    return true;
  } catch (const std::exception& error) {
    engine::Log::Error("{}: set \"{}\" not loaded: {}", owner, path, error.what());
    return false;
  }
}

}  // namespace game
