// JsonFieldReader: loads a component's (or record's) authored fields from a JSON object.
// Missing fields keep their constructor defaults; unknown fields, wrong types and lists or
// records of the wrong shape are refused with a message naming the place and the field.
#pragma once

#include "platform/core/Fields.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <vector>

namespace engine {

class JsonFieldReader final : public FieldVisitor {
public:
  // References can only be resolved once the whole object tree exists, so a load reads each
  // component twice: first the values (references are left alone), then the references only.
  enum class Pass {
    Values,      // plain values, lists and records; references untouched
    References,  // Ref<Object> and component references only; everything else untouched
  };
  // Turns an authored reference into the object it names (null for none); throws
  // std::runtime_error with a short message when it names nothing.
  using ResolveReference = std::function<Object*(const nlohmann::json&)>;

  // `where` starts every error message ("items/Wrench.json: object \"Wrench\", component Weapon").
  JsonFieldReader(const nlohmann::json& record, std::string where, Pass pass, ResolveReference resolve = {});

  // A key of the top record that is not a field (such as "type").
  void Ignore(const std::string& key);
  // Refuses keys of the top record that no field claimed; call after DescribeFields.
  void Finish();

  bool IsReading() const override { return true; }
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
  struct Frame {
    const nlohmann::json* node;        // the record (object) or list (array) being read
    std::string path;                  // field path of the node ("_keys[2]")
    std::size_t next = 0;              // next element, for lists
    std::vector<std::string> claimed;  // keys read so far, for records
  };
  // The value for the next field or element, or null when the record has no such key.
  const nlohmann::json* Take(const char* name);
  // Reads a plain value in the values pass; a conversion error is reported with the field.
  template <class T, class Convert>
  void ReadPlain(const char* name, T& v, Convert convert);
  Object* ResolveOrFail(const nlohmann::json& value);
  void CheckClaimed(const Frame& frame) const;
  [[noreturn]] void Fail(const std::string& fieldPath, const std::string& message) const;

  std::string _where;
  Pass _pass;
  ResolveReference _resolve;
  std::vector<Frame> _frames;
  // The value last taken, for messages (its path is only put together when one is written):
  // the frame it was taken from, and its field name, or its index when the name is null.
  std::size_t _takenFrame = 0;
  const char* _takenName = nullptr;
  std::size_t _takenIndex = 0;
  std::string CurrentPath() const;  // field path of the value last taken
};

}  // namespace engine
