// SceneBuild: a scene file being built off to the side, a slice at a time, inside one
// construction scope that stays open until the scene is activated (so no hook of the new
// scene runs while the old one is still playing).
#pragma once

#include "platform/core/Scene.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <string>

namespace engine {

class ObjectBuilder;
class Resources;
class Runtime;

class SceneBuild {
public:
  // `setup` runs on the new, empty scene before any object is built (systems are added here).
  SceneBuild(Runtime& runtime, Resources& resources, std::string sceneName, std::function<void(Scene&)> setup);
  // An unfinished build is discarded: its objects are removed without any hook running.
  ~SceneBuild();
  SceneBuild(const SceneBuild&) = delete;
  SceneBuild& operator=(const SceneBuild&) = delete;

  // One slice of work: the first reads the file, each later one builds up to `rootsPerSlice`
  // root objects; the last also resolves the references. Returns true once all is built.
  // Throws std::runtime_error naming the file, the object and the field.
  bool Step(int rootsPerSlice);
  int SlicesDone() const { return _slicesDone; }
  int SlicesTotal() const { return _slicesTotal; }  // 0 until the file is read
  bool IsBuilt() const { return _built; }

  Scene& GetScene() { return *_scene; }
  // Hands the scene over; the construction scope stays open until FinishConstruction.
  std::unique_ptr<Scene> TakeScene() { return std::move(_scene); }
  // Closes the construction scope: the new scene's OnCreate and OnEnable run, in building order.
  // A hook that throws stops the rest; its error comes back as std::runtime_error naming the
  // file, the object and the component.
  void FinishConstruction();
  const nlohmann::json& Settings() const { return _settings; }

private:
  void ReadFile();
  bool BuildSlice(int rootsPerSlice);

  Runtime& _runtime;
  Resources& _resources;
  std::string _name;
  std::string _file;  // "scenes/<Name>.json", for messages
  std::function<void(Scene&)> _setup;
  std::shared_ptr<const nlohmann::json> _document;
  const nlohmann::json* _roots = nullptr;  // the root object list inside _document
  nlohmann::json _settings = nlohmann::json::object();
  Scene* _target = nullptr;  // the scene being built, also after TakeScene
  std::unique_ptr<Scene> _scene;
  std::unique_ptr<Scene::ConstructionScope> _scope;
  std::unique_ptr<ObjectBuilder> _builder;
  std::size_t _next = 0;  // next root to build
  int _slicesDone = 0;
  int _slicesTotal = 0;
  bool _built = false;
};

}  // namespace engine
