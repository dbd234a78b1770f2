/*
 * Builds a scene from JSON in resumable slices while another scene plays. The first Step reads and
 * checks the file, opens the construction scope on an empty scene and runs the setup; later ones
 * build roots and finally resolve references. The owner then takes the scene, and
 * FinishConstruction closes the scope, which lets the hooks run.
 */
#include "platform/scenes/SceneBuild.h"

#include "platform/resources/JsonValues.h"
#include "platform/resources/ObjectBuilder.h"
#include "platform/resources/Resources.h"

#include <stdexcept>

namespace engine {

SceneBuild::SceneBuild(Runtime& runtime, Resources& resources, std::string sceneName, std::function<void(Scene&)> setup)
    : _runtime(runtime), _resources(resources), _name(std::move(sceneName)), _setup(std::move(setup)) {}

SceneBuild::~SceneBuild() {
  if (_scope && _scene) {
    // Mark everything for removal first, so closing the scope runs no hook.
    for (Object* root : _target->Roots()) root->Destroy();
  }
  // The builder and the scope were both made on the scene, so they go before it.
  _builder.reset();
  _scope.reset();
  _scene.reset();
}

void SceneBuild::ReadFile() {
  const std::string resourcePath = "scenes/" + _name;
  _file = Resources::FileName(resourcePath);
  _document = _resources.Load(resourcePath);
  const nlohmann::json& document = *_document;
  if (document.is_array()) {
    // Points into the document, which _document keeps alive for as long as roots are being built.
    _roots = &document;
  } else if (document.is_object()) {
    for (auto it = document.begin(); it != document.end(); ++it) {
      if (it.key() == "objects") {
        if (!it->is_array()) throw std::runtime_error(_file + ", field \"objects\": expected a list of objects");
        _roots = &*it;
      } else if (it.key() == "settings") {
        if (!it->is_object()) throw std::runtime_error(_file + ", field \"settings\": expected an object");
        _settings = *it;
      } else {
        throw std::runtime_error(_file + ", field \"" + it.key() + "\": unknown field");
      }
    }
  } else {
    throw std::runtime_error(_file +
                             ": a scene file is a list of objects or {\"objects\": [...], \"settings\": {...}}");
  }
  static const nlohmann::json kNoObjects = nlohmann::json::array();
  if (!_roots) _roots = &kNoObjects;

  _scene = std::make_unique<Scene>(_runtime, _name);
  _target = _scene.get();
  _scope = std::make_unique<Scene::ConstructionScope>(*_scene);
  if (_setup) _setup(*_scene);
  _builder = std::make_unique<ObjectBuilder>(_resources, *_scene);
}

bool SceneBuild::Step(int rootsPerSlice) {
  try {
    return BuildSlice(rootsPerSlice);
  } catch (const std::runtime_error&) {
    // Passed on unchanged; other exceptions, such as nlohmann's own, get the file name put in
    // front.
    throw;
  } catch (const std::exception& e) {
    throw std::runtime_error((_file.empty() ? Resources::FileName("scenes/" + _name) : _file) + ": " + e.what());
  }
}

bool SceneBuild::BuildSlice(int rootsPerSlice) {
  if (_built) return true;
  if (!_document) {
    ReadFile();
    const int perSlice = rootsPerSlice < 1 ? 1 : rootsPerSlice;
    // Rounds up: 20 roots at 8 per slice give (20 + 7) / 8 = 3 slices, 4 with the reading. An
    // empty list still counts one, for the Step that resolves references.
    const int buildSlices = static_cast<int>((_roots->size() + perSlice - 1) / perSlice);
    _slicesTotal = 1 + (buildSlices < 1 ? 1 : buildSlices);
    _slicesDone = 1;
    return false;
  }
  for (int i = 0; i < rootsPerSlice && _next < _roots->size(); ++i, ++_next)
    _builder->Build((*_roots)[_next], nullptr, _file, true);
  if (_next >= _roots->size()) {
    _builder->ResolveReferences();
    _built = true;
  }
  // Held one short of the total until everything is built, so smaller slices in later calls can't
  // report a full count early.
  if (_slicesDone < _slicesTotal - 1 || _built) ++_slicesDone;
  return _built;
}

void SceneBuild::FinishConstruction() {
  _builder.reset();
  if (!_scope) return;
  try {
    _scope->Close();
  } catch (const std::exception& e) {
    _scope.reset();
    throw std::runtime_error(_file + ", " + e.what());
  }
  _scope.reset();
}

}  // namespace engine
