/*
 * Builds a JSON tree as fields are visited: each plain Value call converts one field and hands it
 * to Put. Put writes into the container on top of _open; BeginRecord and BeginList place a new
 * container there and push it, and the matching End call pops it. The bottom entry is _result, so
 * these calls must balance for later fields to land at the right level.
 */
#include "platform/resources/JsonFieldWriter.h"

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/resources/JsonValues.h"
#include "platform/time/Curve.h"

namespace engine {

JsonFieldWriter::JsonFieldWriter(NameReference nameReference) : _nameReference(std::move(nameReference)) {
  // This points at the writer's own member, so it holds only while the writer stays where it was
  // built.
  _open.push_back(&_result);
}

nlohmann::json& JsonFieldWriter::Put(const char* name, nlohmann::json value) {
  nlohmann::json& container = *_open.back();
  if (name) return container[name] = std::move(value);
  // Appending can move a list's earlier elements, so a nested record or list must be ended before
  // the next element is added.
  container.push_back(std::move(value));
  return container.back();
}

void JsonFieldWriter::Value(const char* name, bool& v) { Put(name, v); }
void JsonFieldWriter::Value(const char* name, int& v) { Put(name, v); }
void JsonFieldWriter::Value(const char* name, float& v) { Put(name, v); }
void JsonFieldWriter::Value(const char* name, std::string& v) { Put(name, v); }
void JsonFieldWriter::Value(const char* name, Vec2& v) { Put(name, JsonValues::FromVec2(v)); }
void JsonFieldWriter::Value(const char* name, Vec3& v) { Put(name, JsonValues::FromVec3(v)); }
void JsonFieldWriter::Value(const char* name, Vec4& v) { Put(name, JsonValues::FromVec4(v)); }
void JsonFieldWriter::Value(const char* name, Quat& v) { Put(name, JsonValues::FromQuat(v)); }
void JsonFieldWriter::Value(const char* name, Color& v) { Put(name, JsonValues::FromColor(v)); }

void JsonFieldWriter::Value(const char* name, Curve& v) {
  std::vector<CurveKey> keys = v.Keys();
  VisitField(*this, name, keys);
}

void JsonFieldWriter::Value(const char* name, Gradient& v) {
  std::vector<GradientColorKey> colors = v.ColorKeys();
  std::vector<GradientAlphaKey> alphas = v.AlphaKeys();
  BeginRecord(name);
  VisitField(*this, "colors", colors);
  VisitField(*this, "alphas", alphas);
  EndRecord();
}

void JsonFieldWriter::Value(const char* name, Ref<Object>& v) {
  Object* target = v.Get();
  Put(name, target ? _nameReference(*target) : nlohmann::json(nullptr));
}

void JsonFieldWriter::Value(const char* name, ComponentSlot& v) {
  // Names the owning object, not the component; on loading, the reader searches that object for
  // the component again.
  Put(name, v.component ? _nameReference(v.component->GetObject()) : nlohmann::json(nullptr));
}

bool JsonFieldWriter::BeginRecord(const char* name) {
  _open.push_back(&Put(name, nlohmann::json::object()));
  return true;
}

void JsonFieldWriter::EndRecord() { _open.pop_back(); }

bool JsonFieldWriter::BeginList(const char* name, std::size_t& size) {
  (void)size;
  // The size stays as the caller set it, and a list without elements is still written, as [].
  _open.push_back(&Put(name, nlohmann::json::array()));
  return true;
}

void JsonFieldWriter::EndList() { _open.pop_back(); }

}  // namespace engine
