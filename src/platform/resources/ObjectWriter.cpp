/*
 * Walks a live object tree and writes each object's header, components and children as nested
 * JSON, leaving the form of references to the _nameReference callback its user supplies.
 */
#include "platform/resources/ObjectWriter.h"

#include "platform/core/Layers.h"
#include "platform/core/Object.h"
#include "platform/resources/JsonValues.h"

namespace engine {

nlohmann::json ObjectWriter::Write(const Object& object) const {
  nlohmann::json node = nlohmann::json::object();
  node["name"] = object.Name();
  node["tag"] = object.Tag();
  const std::string layerName = Layers::LayerToName(object.Layer());
  // A layer without a name is written as its number, which ObjectBuilder also accepts.
  node["layer"] = layerName.empty() ? nlohmann::json(object.Layer()) : nlohmann::json(layerName);
  node["active"] = object.ActiveSelf();
  node["position"] = JsonValues::FromVec3(object.LocalPosition());
  node["rotation"] = JsonValues::FromQuat(object.LocalRotation());
  node["scale"] = JsonValues::FromVec3(object.LocalScale());

  nlohmann::json components = nlohmann::json::array();
  for (auto& component : object.Components()) {
    if (component->IsPendingRemoval()) continue;
    JsonFieldWriter writer(_nameReference);
    component->DescribeFields(writer);
    nlohmann::json entry = nlohmann::json::object();
    entry["type"] = component->TypeName();
    // When read back, a missing key leaves the component's state alone, so only false is written.
    if (!component->IsEnabled()) entry["enabled"] = false;
    entry.update(writer.Result());
    components.push_back(std::move(entry));
  }
  node["components"] = std::move(components);

  nlohmann::json children = nlohmann::json::array();
  // Clone numbers objects by position, so this filter and order must match DepthFirst in
  // Resources.cpp.
  for (const Object* child : object.Children())
    if (!child->IsPendingRemoval()) children.push_back(Write(*child));
  node["children"] = std::move(children);
  return node;
}

}  // namespace engine
