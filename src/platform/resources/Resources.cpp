#include "platform/resources/Resources.h"

#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/resources/ObjectBuilder.h"
#include "platform/resources/ObjectWriter.h"

#include <algorithm>
#include <fstream>
#include <stdexcept>

namespace engine {

namespace {

[[noreturn]] void Refuse(const std::string& resourcePath, const std::string& why) {
  throw std::runtime_error("resource path \"" + resourcePath + "\" is refused: " + why);
}

bool IsWithin(const std::filesystem::path& inner, const std::filesystem::path& outer) {
  auto [outerEnd, innerAt] = std::mismatch(outer.begin(), outer.end(), inner.begin(), inner.end());
  return outerEnd == outer.end();
}

std::vector<const Object*> DepthFirst(const Object& root) {
  std::vector<const Object*> order;
  std::vector<const Object*> stack{&root};
  while (!stack.empty()) {
    const Object* o = stack.back();
    stack.pop_back();
    order.push_back(o);
    const auto& children = o->Children();
    for (auto it = children.rbegin(); it != children.rend(); ++it)
      if (!(*it)->IsPendingRemoval()) stack.push_back(*it);
  }
  return order;
}

std::string ScenePath(const Object& target) {
  const Object* root = &target;
  while (root->Parent()) root = root->Parent();
  const std::string below = target.PathFrom(*root);
  return "/" + root->Name() + (below.empty() ? "" : "/" + below);
}

}  // namespace

Resources::Resources(std::filesystem::path contentRoot) : _root(std::move(contentRoot)) {}

std::filesystem::path Resources::FilePath(const std::string& resourcePath) const {
  if (resourcePath.empty()) Refuse(resourcePath, "it is empty");
  if (resourcePath.find('\\') != std::string::npos || resourcePath.find('\0') != std::string::npos)
    Refuse(resourcePath, "it holds a backslash or a null character");
  const std::filesystem::path relative(resourcePath);
  if (resourcePath[0] == '/' || relative.is_absolute() || relative.has_root_name())
    Refuse(resourcePath, "it is absolute; resource paths are relative to the content folder");
  std::size_t start = 0;
  while (start <= resourcePath.size()) {
    const std::size_t slash = std::min(resourcePath.find('/', start), resourcePath.size());
    const std::string step = resourcePath.substr(start, slash - start);
    if (step.empty() || step == "." || step == "..")
      Refuse(resourcePath, "it has an empty, \".\" or \"..\" step and could leave the content folder");
    start = slash + 1;
  }
  std::filesystem::path full = _root / (resourcePath + ".json");
  // A link inside the content folder must not lead out of it either.
  std::error_code error;
  const auto canonicalRoot = std::filesystem::weakly_canonical(_root, error);
  const auto canonicalFull = std::filesystem::weakly_canonical(full, error);
  if (!error && !IsWithin(canonicalFull, canonicalRoot)) Refuse(resourcePath, "it leads out of the content folder");
  return full;
}

std::shared_ptr<const nlohmann::json> Resources::Load(const std::string& resourcePath) {
  if (auto it = _cache.find(resourcePath); it != _cache.end()) return it->second;
  const std::filesystem::path path = FilePath(resourcePath);
  const std::string file = FileName(resourcePath);
  std::ifstream in(path);
  if (!in) throw std::runtime_error(file + ": no such resource file (looked for " + path.string() + ")");
  auto document = std::make_shared<nlohmann::json>();
  try {
    *document = nlohmann::json::parse(in);
  } catch (const nlohmann::json::parse_error& e) {
    throw std::runtime_error(file + ": not valid JSON: " + e.what());
  }
  _cache[resourcePath] = document;
  return document;
}

Object* Resources::Instantiate(Scene& scene, const std::string& resourcePath, Object* parent) {
  const std::shared_ptr<const nlohmann::json> document = Load(resourcePath);
  Scene::ConstructionScope scope(scene);
  ObjectBuilder builder(*this, scene);
  try {
    Object* root = builder.Build(*document, parent, FileName(resourcePath));
    builder.ResolveReferences();
    return root;
  } catch (...) {
    builder.Discard();
    throw;
  }
}

Object* Resources::TryInstantiate(Scene& scene, const std::string& resourcePath, Object* parent) {
  try {
    return Instantiate(scene, resourcePath, parent);
  } catch (const std::runtime_error& e) {
    Log::Error("{}", e.what());
    return nullptr;
  }
}

Object* Resources::Clone(Scene& scene, const Object& original, Object* parent) {
  const std::vector<const Object*> tree = DepthFirst(original);
  std::vector<Ref<Object>> outside;
  auto nameReference = [&](const Object& target) -> nlohmann::json {
    if (auto it = std::find(tree.begin(), tree.end(), &target); it != tree.end())
      return {{"tree", static_cast<std::size_t>(it - tree.begin())}};
    auto known = std::find(outside.begin(), outside.end(), &target);
    if (known == outside.end()) known = outside.insert(outside.end(), Ref<Object>(const_cast<Object*>(&target)));
    return {{"outside", static_cast<std::size_t>(known - outside.begin())}};
  };
  const nlohmann::json description = ObjectWriter(nameReference).Write(original);

  Scene::ConstructionScope scope(scene);
  ObjectBuilder builder(*this, scene);
  builder.UseCloneReferences(std::move(outside));
  try {
    Object* root = builder.Build(description, parent, "clone of \"" + original.Name() + "\"");
    builder.ResolveReferences();
    return root;
  } catch (...) {
    builder.Discard();
    throw;
  }
}

std::string Resources::Dump(const Object& root) const {
  auto nameReference = [&root](const Object& target) -> nlohmann::json {
    if (&target == &root || target.IsDescendantOf(root)) return target.PathFrom(root);
    return ScenePath(target);
  };
  return ObjectWriter(nameReference).Write(root).dump(2);
}

}  // namespace engine
