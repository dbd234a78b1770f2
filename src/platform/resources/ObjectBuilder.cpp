/*
 * Turns JSON descriptions into live objects in two passes. Build walks a description top down:
 * BuildNode creates a plain object and fills its header, components and children, or hands the
 * node to BuildInstance, which builds the named template first and then lays the node's own values
 * over it. Reference fields wait in _pending, because their targets may not exist yet, and
 * ResolveReferences sets them when the caller has built every tree. The pending entries point into
 * the JSON, so the descriptions must outlive that call. Discard removes the trees of a failed run.
 */
#include "platform/resources/ObjectBuilder.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Layers.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/resources/JsonFieldReader.h"
#include "platform/resources/JsonValues.h"
#include "platform/resources/Resources.h"

#include <algorithm>
#include <stdexcept>

namespace engine {

namespace {

// BuildNode refuses a key that is not listed here, so a new header field needs an entry as well as
// the code that reads it.
const std::vector<std::string> kObjectKeys = {"name",     "tag",   "layer",      "active",   "position",
                                              "rotation", "scale", "components", "children", "survivesSceneLoad",
                                              "template"};

// Templates placed inside templates, as deep as a chain may go (real content uses three).
constexpr std::size_t kMaxTemplateDepth = 16;

[[noreturn]] void Fail(const std::string& where, const std::string& field, const std::string& message) {
  throw std::runtime_error(where + (field.empty() ? "" : ", field \"" + field + "\"") + ": " + message);
}

// Runs a conversion of one header field, adding the place to its message.
template <class Convert>
auto Read(const std::string& where, const char* field, const nlohmann::json& value, Convert convert) {
  try {
    return convert(value);
  } catch (const std::runtime_error& e) {
    Fail(where, field, e.what());
  }
}

std::string ObjectWhere(const std::string& file, const std::string& label) {
  return file + ": object \"" + label + "\"";
}

// The label "/" stands for the top of a scene file: a root Level becomes "/Level", not "//Level",
// and its child Spawn "/Level/Spawn".
std::string ChildLabel(const std::string& parentLabel, const std::string& name) {
  return parentLabel == "/" ? "/" + name : parentLabel + "/" + name;
}

// A missing key counts as an empty list. The result is a reference because callers keep the
// addresses of its entries in _pending; the static array gives the missing case something that
// outlives the call.
const nlohmann::json& ListAt(const nlohmann::json& node, const char* key, const std::string& where) {
  static const nlohmann::json empty = nlohmann::json::array();
  auto it = node.find(key);
  if (it == node.end()) return empty;
  if (!it->is_array()) Fail(where, key, "expected a list, got " + JsonValues::Describe(*it));
  return *it;
}

std::string NameOf(const nlohmann::json& node, const std::string& where, const std::string& fallback) {
  auto it = node.find("name");
  if (it == node.end()) return fallback;
  std::string name = Read(where, "name", *it, JsonValues::ToString);
  // Resolve splits paths at '/', so an object with a slash in its name could not be reached by a
  // reference.
  if (name.empty() || name.find('/') != std::string::npos)
    Fail(where, "name", "an object name is not empty and has no '/', got \"" + name + "\"");
  return name;
}

}  // namespace

ObjectBuilder::ObjectBuilder(Resources& resources, Scene& scene) : _resources(resources), _scene(scene) {}

void ObjectBuilder::UseCloneReferences(std::vector<Ref<Object>> outside) {
  _cloneReferences = true;
  _outside = std::move(outside);
}

Object* ObjectBuilder::Build(const nlohmann::json& description, Object* parent, const std::string& file,
                             bool sceneRoot) {
  if (!_scene.IsConstructing())
    Log::Error("building \"{}\" outside a construction scope: hooks will see unset fields", file);
  const std::size_t first = _built.size();
  Object* root = nullptr;
  try {
    root = BuildNode(description, parent, file, sceneRoot ? "/" : "", nullptr);
  } catch (...) {
    // The first object made is the root of the half-built tree (a template's root included).
    if (_built.size() > first)
      if (Object* partial = _built[first].Get()) partial->Destroy();
    throw;
  }
  // Recorded only on success, so Discard has nothing to do for a tree the handler above has
  // already destroyed.
  _roots.emplace_back(root);
  return root;
}

// Checks the node's name and keys before creating its object. A null context marks the root of a
// file's tree; that object then becomes the context passed down to its children, from which their
// relative references start.
Object* ObjectBuilder::BuildNode(const nlohmann::json& node, Object* parent, const std::string& file,
                                 const std::string& parentLabel, Object* context) {
  if (!node.is_object())
    Fail(file + (parentLabel.empty() || parentLabel == "/" ? "" : ": under object \"" + parentLabel + "\""), "",
         "an object is described by a JSON object, got " + JsonValues::Describe(node));
  const std::string provisional = ObjectWhere(file, parentLabel.empty() ? "(root)" : parentLabel + "/?");
  // An unnamed template instance is labelled after its template until it takes the root's name.
  std::string fallback = "Object";
  // "items/2Wrench" gives "2Wrench". Without a slash rfind returns npos, and npos + 1 wraps to 0,
  // which keeps the whole string. A value that is not a string is left for BuildInstance to
  // refuse.
  if (auto it = node.find("template"); it != node.end() && it->is_string())
    fallback = it->get<std::string>().substr(it->get<std::string>().rfind('/') + 1);
  const std::string name = NameOf(node, provisional, fallback);
  const std::string label = parentLabel.empty() ? name : ChildLabel(parentLabel, name);
  const std::string where = ObjectWhere(file, label);
  for (auto it = node.begin(); it != node.end(); ++it)
    if (std::find(kObjectKeys.begin(), kObjectKeys.end(), it.key()) == kObjectKeys.end())
      Fail(where, it.key(), "unknown field");

  if (node.contains("template")) return BuildInstance(node, parent, file, label, context);

  Object* object = _scene.CreateObject(name, parent);
  // Added before the children are built, so _built lists parents ahead of their descendants. A
  // clone's {"tree": i} counts on this order, and Build finds the root of a half-built tree at the
  // first new entry.
  _built.emplace_back(object);
  Object* ownContext = context ? context : object;
  ApplyHeader(*object, node, where);
  AddComponents(*object, ListAt(node, "components", where), where, ownContext);
  BuildChildren(*object, node, file, label, ownContext);
  return object;
}

// Builds the template under the same parent, then applies this node as a second layer: name,
// header, component overrides and extra children. What the node does not mention stays as the
// template set it.
Object* ObjectBuilder::BuildInstance(const nlohmann::json& node, Object* parent, const std::string& file,
                                     const std::string& label, Object* context) {
  const std::string where = ObjectWhere(file, label);
  const std::string resourcePath = Read(where, "template", node["template"], JsonValues::ToString);
  // The stack holds only templates still being built, so one template may be used many times side
  // by side and is refused only inside itself.
  if (std::find(_templateStack.begin(), _templateStack.end(), resourcePath) != _templateStack.end())
    Fail(where, "template", "template \"" + resourcePath + "\" contains itself");
  // With 16 templates open, a seventeenth level is refused.
  if (_templateStack.size() >= kMaxTemplateDepth)
    Fail(where, "template", "templates inside templates go more than " + std::to_string(kMaxTemplateDepth) + " deep");
  // An error inside the template also names the instance that asked for it.
  Object* instance = nullptr;
  _templateStack.push_back(resourcePath);
  try {
    std::shared_ptr<const nlohmann::json> document = _resources.Load(resourcePath);
    // _pending will hold addresses inside this document, so it must stay alive even if the cache
    // drops or replaces it before the references are resolved.
    _documents.push_back(document);
    // The template's own references are relative to its root, whatever the instance is called.
    instance = BuildNode(*document, parent, Resources::FileName(resourcePath), "", nullptr);
  } catch (const std::runtime_error& e) {
    _templateStack.pop_back();
    // Failures chain outward, for example: yard.json: object "Shed", field "template":
    // items/2Wrench.json: object "2Wrench", field "tag": and then the cause.
    Fail(where, "template", e.what());
  }
  _templateStack.pop_back();

  if (node.contains("name")) instance->SetName(NameOf(node, where, instance->Name()));
  // Overrides and added children belong to the file holding this node, so their relative
  // references start from that file's root, not from the template's.
  Object* ownContext = context ? context : instance;
  ApplyHeader(*instance, node, where);
  OverrideComponents(*instance, ListAt(node, "components", where), where, ownContext);
  BuildChildren(*instance, node, file, label, ownContext);
  return instance;
}

// Touches only the fields present in the node. One method can therefore serve a new object and a
// template instance, where a missing field must keep the template's value.
void ObjectBuilder::ApplyHeader(Object& object, const nlohmann::json& node, const std::string& where) {
  if (auto it = node.find("tag"); it != node.end()) object.SetTag(Read(where, "tag", *it, JsonValues::ToString));
  if (auto it = node.find("layer"); it != node.end()) {
    int layer = -1;
    // ObjectWriter writes a layer that has no name as its number, so both forms are read.
    if (it->is_string()) {
      layer = Layers::NameToLayer(it->get<std::string>());
      if (layer < 0) Fail(where, "layer", "no layer is named \"" + it->get<std::string>() + "\"");
    } else if (it->is_number_integer()) {
      layer = it->get<int>();
      if (layer < 0 || layer >= Layers::Count) Fail(where, "layer", "layer index out of range 0..31");
    } else {
      Fail(where, "layer", "expected a layer name, got " + JsonValues::Describe(*it));
    }
    object.SetLayer(layer);
  }
  if (auto it = node.find("position"); it != node.end())
    object.SetLocalPosition(Read(where, "position", *it, JsonValues::ToVec3));
  if (auto it = node.find("rotation"); it != node.end())
    object.SetLocalRotation(Read(where, "rotation", *it, JsonValues::ToQuat));
  if (auto it = node.find("scale"); it != node.end()) {
    object.SetLocalScale(it->is_number() ? Vec3(it->get<float>()) : Read(where, "scale", *it, JsonValues::ToVec3));
  }
  if (auto it = node.find("survivesSceneLoad"); it != node.end())
    object.SetSurvivesSceneLoad(Read(where, "survivesSceneLoad", *it, JsonValues::ToBool));
  if (auto it = node.find("active"); it != node.end()) object.SetActive(Read(where, "active", *it, JsonValues::ToBool));
}

void ObjectBuilder::AddComponents(Object& object, const nlohmann::json& list, const std::string& where,
                                  Object* context) {
  for (std::size_t i = 0; i < list.size(); ++i) {
    const nlohmann::json& entry = list[i];
    const std::string field = "components[" + std::to_string(i) + "]";
    if (!entry.is_object() || !entry.contains("type")) Fail(where, field, "a component is an object with a \"type\"");
    const std::string type = Read(where, (field + ".type").c_str(), entry["type"], JsonValues::ToString);
    std::unique_ptr<Component> component = ComponentRegistry::Instance().Create(type);
    if (!component) Fail(where, field + ".type", "unknown component type \"" + type + "\"");
    const std::string componentWhere = where + ", component " + type;
    // Values are read before the object adopts the component, so a bad field throws while the
    // unique_ptr still owns it and frees it.
    ReadValues(*component, entry, componentWhere, {"type", "enabled"});
    Component* added = object.AdoptComponent(std::move(component));
    if (auto it = entry.find("enabled"); it != entry.end())
      added->SetEnabled(Read(componentWhere, "enabled", *it, JsonValues::ToBool));
    _pending.push_back({Ref<Component>(added), &entry, componentWhere, Ref<Object>(context)});
  }
}

// Changes components the template already has and never creates one. An entry picks its object by
// a path from the instance, or the instance itself when "object" is missing or empty, and then the
// component by type.
void ObjectBuilder::OverrideComponents(Object& instance, const nlohmann::json& list, const std::string& where,
                                       Object* context) {
  for (std::size_t i = 0; i < list.size(); ++i) {
    const nlohmann::json& entry = list[i];
    const std::string field = "components[" + std::to_string(i) + "]";
    if (!entry.is_object() || !entry.contains("type"))
      Fail(where, field, "a component override is an object with a \"type\"");
    const std::string type = Read(where, (field + ".type").c_str(), entry["type"], JsonValues::ToString);
    Object* target = &instance;
    if (auto it = entry.find("object"); it != entry.end()) {
      const std::string path = Read(where, (field + ".object").c_str(), *it, JsonValues::ToString);
      target = path.empty() ? &instance : instance.FindChild(path);
      if (!target) Fail(where, field + ".object", "the template has no object at \"" + path + "\"");
    }
    Component* component = nullptr;
    // The first component of the type is taken; a second one of the same type on that object keeps
    // its template values.
    for (auto& c : target->Components())
      if (type == c->TypeName()) {
        component = c.get();
        break;
      }
    if (!component)
      Fail(where, field + ".type", "object \"" + target->Name() + "\" of the template has no " + type + " to override");
    const std::string componentWhere = where + ", override of " + type;
    ReadValues(*component, entry, componentWhere, {"type", "object", "enabled"});
    if (auto it = entry.find("enabled"); it != entry.end())
      component->SetEnabled(Read(componentWhere, "enabled", *it, JsonValues::ToBool));
    // The template's own entry for this component was queued earlier and is resolved first, so a
    // reference given here replaces the template's.
    _pending.push_back({Ref<Component>(component), &entry, componentWhere, Ref<Object>(context)});
  }
}

void ObjectBuilder::ReadValues(Component& component, const nlohmann::json& fields, const std::string& where,
                               const std::vector<std::string>& extraKeys) {
  JsonFieldReader reader(fields, where, JsonFieldReader::Pass::Values);
  // The callers handle these keys themselves and the component's field list does not describe
  // them, so the reader is told before Finish.
  for (auto& key : extraKeys) reader.Ignore(key);
  component.DescribeFields(reader);
  reader.Finish();
}

void ObjectBuilder::BuildChildren(Object& parent, const nlohmann::json& node, const std::string& file,
                                  const std::string& label, Object* context) {
  const nlohmann::json& children = ListAt(node, "children", ObjectWhere(file, label));
  for (auto& child : children) BuildNode(child, &parent, file, label, context);
}

// Runs DescribeFields a second time on the waiting components, now in the reference pass, with
// Resolve turning JSON values into objects. If it throws, the queue stays filled until Discard.
void ObjectBuilder::ResolveReferences() {
  for (auto& pending : _pending) {
    Component* component = pending.component.Get();
    Object* context = pending.context.Get();
    if (!component || !context) continue;
    JsonFieldReader reader(*pending.fields, pending.where, JsonFieldReader::Pass::References,
                           [this, context](const nlohmann::json& value) { return Resolve(value, *context); });
    component->DescribeFields(reader);
  }
  // _pending goes first, since its entries can point into _documents. _built and _roots are kept
  // so that Discard still works if a hook fails later.
  _pending.clear();
  _documents.clear();
}

Object* ObjectBuilder::Resolve(const nlohmann::json& value, Object& context) const {
  // A negative or too large index is not taken and ends in the error below: with four objects
  // built, {"tree": 3} is the last one and {"tree": 4} fails.
  if (_cloneReferences && value.is_object()) {
    if (auto it = value.find("tree");
        it != value.end() && it->is_number_unsigned() && it->get<std::size_t>() < _built.size())
      return _built[it->get<std::size_t>()].Get();
    if (auto it = value.find("outside");
        it != value.end() && it->is_number_unsigned() && it->get<std::size_t>() < _outside.size())
      return _outside[it->get<std::size_t>()].Get();
  }
  if (!value.is_string())
    throw std::runtime_error("a reference is an object path or null, got " + JsonValues::Describe(value));
  const std::string path = value.get<std::string>();
  if (path.empty()) return &context;
  if (path[0] != '/') {
    if (Object* found = context.FindChild(path)) return found;
    throw std::runtime_error("no object at \"" + path + "\" under \"" + context.Name() + "\"");
  }
  // In "/Level/Spawn" the second slash is at 6, so rootName is substr(1, 5), "Level", and "Spawn"
  // is searched below it. "/Level" has no second slash and means the root itself.
  const std::size_t slash = path.find('/', 1);
  const std::string rootName = path.substr(1, slash == std::string::npos ? std::string::npos : slash - 1);
  for (Object* root : _scene.Roots()) {
    if (root->Name() != rootName) continue;
    if (slash == std::string::npos) return root;
    // Several roots may share a name, so a miss under one goes on to the next.
    if (Object* found = root->FindChild(path.substr(slash + 1))) return found;
  }
  throw std::runtime_error("no object at \"" + path + "\" in the scene");
}

void ObjectBuilder::Discard() {
  // These are finished trees only; one that failed midway was already destroyed by Build.
  for (auto& root : _roots)
    if (Object* o = root.Get()) o->Destroy();
  _roots.clear();
  _built.clear();
  _pending.clear();
  _documents.clear();
}

}  // namespace engine
