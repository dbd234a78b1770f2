/*
 * Loads JSON content files by resource path and turns them, or live objects, into new objects in a
 * scene. Load maps a path to a file through ContentFile's checks, then parses and caches it.
 * Instantiate feeds a loaded document to BuildTree; Clone first writes a live tree to JSON and
 * feeds that in the same way. BuildTree keeps the shared order: open a construction scope, build,
 * resolve references, close the scope so that hooks run, and discard on failure.
 */
#include "platform/resources/Resources.h"

#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/resources/JsonDocument.h"
#include "platform/resources/ObjectBuilder.h"
#include "platform/resources/ObjectWriter.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace engine {

namespace {

// No content file comes near this; a bigger one is a mistake, not a level.
constexpr std::size_t kMaxFileBytes = std::size_t{16} << 20;

[[noreturn]] void Refuse(const std::string& resourcePath, const std::string& why) {
  throw std::runtime_error("resource path \"" + resourcePath + "\" is refused: " + why);
}

// Compares whole path steps, not characters: with outer /game/content, inner /game/content2/a
// differs at outer's last step and is not within it, though the text starts the same.
bool IsWithin(const std::filesystem::path& inner, const std::filesystem::path& outer) {
  auto [outerEnd, innerAt] = std::mismatch(outer.begin(), outer.end(), inner.begin(), inner.end());
  return outerEnd == outer.end();
}

// Children are pushed last to first so that they pop in their own order: root A with children B
// and D, and C under B, gives A, B, C, D. These positions must match the order in which
// ObjectWriter writes and ObjectBuilder creates objects, so objects pending removal are skipped in
// both.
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

}  // namespace

Resources::Resources(std::filesystem::path contentRoot) : _root(std::move(contentRoot)) {}

std::filesystem::path Resources::FilePath(const std::string& resourcePath) const {
  return ContentFile(_root, resourcePath, ".json");
}

std::filesystem::path Resources::ContentFile(const std::filesystem::path& root, const std::string& resourcePath,
                                             const std::string& extension) {
  if (resourcePath.empty()) Refuse(resourcePath, "it is empty");
  if (resourcePath.find('\\') != std::string::npos || resourcePath.find('\0') != std::string::npos)
    Refuse(resourcePath, "it holds a backslash or a null character");
  const std::filesystem::path relative(resourcePath);
  if (resourcePath[0] == '/' || relative.is_absolute() || relative.has_root_name())
    Refuse(resourcePath, "it is absolute; resource paths are relative to the content folder");
  std::size_t start = 0;
  // The <= makes a trailing slash count: for "items/" the last start is 6, equal to the size,
  // which gives an empty step and a refusal.
  while (start <= resourcePath.size()) {
    const std::size_t slash = std::min(resourcePath.find('/', start), resourcePath.size());
    const std::string step = resourcePath.substr(start, slash - start);
    if (step.empty() || step == "." || step == "..")
      Refuse(resourcePath, "it has an empty, \".\" or \"..\" step and could leave the content folder");
    start = slash + 1;
  }
  std::filesystem::path full = root / (resourcePath + extension);
  // A link inside the content folder must not lead out of it either.
  std::error_code error;
  const auto canonicalRoot = std::filesystem::weakly_canonical(root, error);
  const auto canonicalFull = std::filesystem::weakly_canonical(full, error);
  if (!error && !IsWithin(canonicalFull, canonicalRoot)) Refuse(resourcePath, "it leads out of the content folder");
  return full;
}

std::shared_ptr<const nlohmann::json> Resources::Load(const std::string& resourcePath) {
  // The cache is asked first, so a document stored with Put is returned without needing a file on
  // disk.
  if (auto it = _cache.find(resourcePath); it != _cache.end()) return it->second;
  const std::filesystem::path path = FilePath(resourcePath);
  const std::string file = FileName(resourcePath);
  std::error_code error;
  const bool regular = std::filesystem::is_regular_file(path, error);
  std::ifstream in(path, std::ios::binary);
  if (!regular || !in) throw std::runtime_error(file + ": no such resource file (looked for " + path.string() + ")");
  const auto bytes = std::filesystem::file_size(path, error);
  if (!error && bytes > kMaxFileBytes)
    throw std::runtime_error(file + ": larger than " + std::to_string(kMaxFileBytes >> 20) + " MB");
  // One read of the size the file has (a street is half a megabyte), then whatever follows if
  // the file grew meanwhile.
  std::string text(error ? 0 : static_cast<std::size_t>(bytes), '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  // gcount is what was really read; if the file shrank after file_size, the unused zero characters
  // at the end are cut off here.
  text.resize(static_cast<std::size_t>(in.gcount()));
  if (!in.bad() && in.good()) text.append(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  // The size is tested again because text appended after the first read was not covered by
  // file_size.
  if (in.bad() || text.size() > kMaxFileBytes) throw std::runtime_error(file + ": cannot be read (" + path.string() + ")");
  auto document = std::make_shared<nlohmann::json>(JsonDocument::Parse(text, file));
  // Reached only when parsing succeeded, so a broken file is read afresh at the next Load.
  _cache[resourcePath] = document;
  return document;
}

Object* Resources::Instantiate(Scene& scene, const std::string& resourcePath, Object* parent) {
  // Held for the whole call because the builder keeps addresses inside the document until
  // references are resolved.
  const std::shared_ptr<const nlohmann::json> document = Load(resourcePath);
  return BuildTree(scene, *document, parent, FileName(resourcePath), {});
}

Object* Resources::BuildTree(Scene& scene, const nlohmann::json& description, Object* parent, const std::string& file,
                             std::vector<Ref<Object>>* cloneReferences) {
  Scene::ConstructionScope scope(scene);
  ObjectBuilder builder(*this, scene);
  if (cloneReferences) builder.UseCloneReferences(std::move(*cloneReferences));
  Object* root = nullptr;
  try {
    root = builder.Build(description, parent, file);
    builder.ResolveReferences();
  } catch (const std::runtime_error&) {
    builder.Discard();
    throw;
  } catch (const std::exception& e) {
    // Other exceptions, such as those of the JSON library, do not name the file, so it is added
    // here.
    builder.Discard();
    throw std::runtime_error(file + ": " + e.what());
  }
  // OnCreate and OnEnable run here (when this is the outermost build); content errors they
  // raise come back with the object and component, and this adds the file.
  try {
    // Closed explicitly, not left to the destructor, so that an exception from a hook can be
    // caught and the tree discarded.
    scope.Close();
  } catch (const std::exception& e) {
    builder.Discard();
    throw std::runtime_error(file + ", " + e.what());
  }
  return root;
}

Object* Resources::TryInstantiate(Scene& scene, const std::string& resourcePath, Object* parent) {
  try {
    return Instantiate(scene, resourcePath, parent);
  } catch (const std::exception& e) {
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
    // An outside object is listed once however many fields point at it, and repeats get the same
    // index.
    if (known == outside.end()) known = outside.insert(outside.end(), Ref<Object>(const_cast<Object*>(&target)));
    return {{"outside", static_cast<std::size_t>(known - outside.begin())}};
  };
  // Writing fills outside through the callback, so it must finish before BuildTree moves that list
  // into the builder.
  const nlohmann::json description = ObjectWriter(nameReference).Write(original);

  return BuildTree(scene, description, parent, "clone of \"" + original.Name() + "\"", &outside);
}

std::string Resources::Dump(const Object& root) const {
  auto nameReference = [&root](const Object& target) -> nlohmann::json {
    // The root is compared by address as well, so a reference to it is also written relative to
    // itself and not as a scene path.
    if (&target == &root || target.IsDescendantOf(root)) return target.PathFrom(root);
    return target.ScenePath();
  };
  return ObjectWriter(nameReference).Write(root).dump(2);
}

}  // namespace engine
