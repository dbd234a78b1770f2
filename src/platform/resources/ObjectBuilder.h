// ObjectBuilder: builds object trees (scene roots, template instances, clones) from their
// JSON descriptions into a scene, then resolves the references between them once every
// tree is built. Used by Resources and by the scene loader; see docs/content-format.md.
#pragma once

#include "platform/core/Ref.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

namespace engine {

class Component;
class Object;
class Resources;
class Scene;

class ObjectBuilder {
public:
  // The scene must be inside a Scene::ConstructionScope for the whole build and resolution,
  // so that OnCreate and OnEnable run after every field and reference is set.
  ObjectBuilder(Resources& resources, Scene& scene);

  // Builds one object tree from `description` (read from `file`, for messages) under
  // `parent`. The description must stay alive until ResolveReferences. A root of a scene
  // file is labelled "/Name" in messages, a template's root plainly "Name".
  // Throws std::runtime_error naming the file, the object and the field.
  Object* Build(const nlohmann::json& description, Object* parent, const std::string& file, bool sceneRoot = false);
  // Sets every reference field of everything built so far. Throws like Build.
  void ResolveReferences();
  // After a failure: removes every tree built (at the end of the frame; no hooks run).
  void Discard();

  // Clones write their references as {"tree": i} (the i-th object of the cloned tree, depth
  // first) and {"outside": n} (the n-th of these objects outside it) instead of paths.
  void UseCloneReferences(std::vector<Ref<Object>> outside);

private:
  struct PendingReferences {
    Ref<Component> component;
    const nlohmann::json* fields;  // the component's entry in its file
    std::string where;             // message prefix naming the file, object and component
    Ref<Object> context;           // what relative paths start from
  };

  Object* BuildNode(const nlohmann::json& node, Object* parent, const std::string& file, const std::string& label,
                    Object* context);
  Object* BuildInstance(const nlohmann::json& node, Object* parent, const std::string& file, const std::string& label,
                        Object* context);
  void ApplyHeader(Object& object, const nlohmann::json& node, const std::string& where);
  void AddComponents(Object& object, const nlohmann::json& list, const std::string& where, Object* context);
  void OverrideComponents(Object& instance, const nlohmann::json& list, const std::string& where, Object* context);
  void ReadValues(Component& component, const nlohmann::json& fields, const std::string& where,
                  const std::vector<std::string>& extraKeys);
  void BuildChildren(Object& parent, const nlohmann::json& node, const std::string& file, const std::string& label,
                     Object* context);
  Object* Resolve(const nlohmann::json& value, Object& context) const;

  Resources& _resources;
  Scene& _scene;
  std::vector<PendingReferences> _pending;  // in building order; overrides after their template
  std::vector<Ref<Object>> _roots;          // the trees Build made
  std::vector<Ref<Object>> _built;          // every object built, depth first (clone references)
  std::vector<Ref<Object>> _outside;        // clone references outside the tree
  bool _cloneReferences = false;
  std::vector<std::string> _templateStack;                        // templates being instantiated, to refuse cycles
  std::vector<std::shared_ptr<const nlohmann::json>> _documents;  // templates read, kept until resolved
};

}  // namespace engine
