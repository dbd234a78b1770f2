// JsonFieldWriter: dumps a component's (or record's) authored fields into a JSON object, in
// the format JsonFieldReader loads. References are written by a naming function, so the same
// writer serves debugging dumps (paths) and clones (positions in the cloned tree).
#pragma once

#include "platform/core/Fields.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <vector>

namespace engine {

class JsonFieldWriter final : public FieldVisitor {
public:
  // How a reference to `target` (never null) is written.
  using NameReference = std::function<nlohmann::json(const Object& target)>;

  explicit JsonFieldWriter(NameReference nameReference);

  // The fields written so far, as an object.
  nlohmann::json& Result() { return _result; }

  bool IsReading() const override { return false; }
  void Value(const char* name, bool& v) override;
  void Value(const char* name, int& v) override;
  void Value(const char* name, float& v) override;
  void Value(const char* name, std::string& v) override;
  void Value(const char* name, Vec2& v) override;
  void Value(const char* name, Vec3& v) override;
  void Value(const char* name, Vec4& v) override;
  void Value(const char* name, Quat& v) override;
  void Value(const char* name, Color& v) override;
  void Value(const char* name, Curve& v) override;
  void Value(const char* name, Gradient& v) override;
  void Value(const char* name, Ref<Object>& v) override;
  void Value(const char* name, ComponentSlot& v) override;
  bool BeginRecord(const char* name) override;
  void EndRecord() override;
  bool BeginList(const char* name, std::size_t& size) override;
  void EndList() override;

private:
  // Places a value under `name` in the current record, or appends it to the current list;
  // returns where it now lives.
  nlohmann::json& Put(const char* name, nlohmann::json value);

  NameReference _nameReference;
  nlohmann::json _result = nlohmann::json::object();
  std::vector<nlohmann::json*> _open;  // records and lists being written, innermost last
};

}  // namespace engine
