// Authored fields: a component or record lists its fields once, in DescribeFields(), and the
// same list loads them from content, dumps them for debugging and clones templates.
#pragma once

#include "platform/core/Math.h"
#include "platform/core/Ref.h"

#include <concepts>
#include <cstddef>
#include <string>
#include <type_traits>
#include <vector>

namespace engine {

class Object;
class Component;
class Curve;
class Gradient;

// A reference to a component of a given type, as a visitor sees it: the component it points at
// now, and how to find a component of the right type on an object.
struct ComponentSlot {
  Component* component = nullptr;
  Component* (*findOn)(Object&) = nullptr;  // the component of the field's type on an object, or null
  const char* typeName = "";                // for error messages
};

// Walks the fields of a component or record. A reading visitor (loading, cloning) assigns to
// the fields; a writing visitor (dumping, cloning's source side) only reads them.
class FieldVisitor {
public:
  virtual ~FieldVisitor() = default;

  virtual bool IsReading() const = 0;

  // name is the field's name, or nullptr for the next element of the current list.
  virtual void Value(const char* name, bool& v) = 0;
  virtual void Value(const char* name, int& v) = 0;
  virtual void Value(const char* name, float& v) = 0;
  virtual void Value(const char* name, std::string& v) = 0;
  virtual void Value(const char* name, Vec2& v) = 0;
  virtual void Value(const char* name, Vec3& v) = 0;
  virtual void Value(const char* name, Vec4& v) = 0;
  virtual void Value(const char* name, Quat& v) = 0;
  virtual void Value(const char* name, Color& v) = 0;
  virtual void Value(const char* name, Curve& v) = 0;
  virtual void Value(const char* name, Gradient& v) = 0;
  virtual void Value(const char* name, Ref<Object>& v) = 0;
  virtual void Value(const char* name, ComponentSlot& v) = 0;

  // A nested record. Returns false when a reading visitor has no data for it (the record keeps
  // its defaults); EndRecord is called only after a true.
  virtual bool BeginRecord(const char* name) = 0;
  virtual void EndRecord() = 0;
  // A list. A reading visitor sets size to the number of elements in the data; a writing one
  // reads it. Returns false when there is nothing to visit; EndList is called only after a true.
  virtual bool BeginList(const char* name, std::size_t& size) = 0;
  virtual void EndList() = 0;
};

// A plain record (an authored asset struct) that lists its fields.
template <class T>
concept DescribedRecord = requires(T& t, FieldVisitor& v) { t.DescribeFields(v); } && !std::derived_from<T, Component>;

template <class T>
concept VisitorValue = requires(FieldVisitor& v, T& t) { v.Value("", t); };

// Visits one field of any supported type: a value, an enum (as its integer), a Ref to a
// component, a record or a list of any of these.
template <class T> void VisitField(FieldVisitor& v, const char* name, T& field);

template <class T>
  requires std::is_enum_v<T>
void VisitEnum(FieldVisitor& v, const char* name, T& field) {
  int raw = static_cast<int>(field);
  v.Value(name, raw);
  if (v.IsReading()) field = static_cast<T>(raw);
}

template <class T> void VisitField(FieldVisitor& v, const char* name, T& field) {
  if constexpr (std::is_enum_v<T>) {
    VisitEnum(v, name, field);
  } else if constexpr (VisitorValue<T>) {
    v.Value(name, field);
  } else if constexpr (DescribedRecord<T>) {
    if (v.BeginRecord(name)) {
      field.DescribeFields(v);
      v.EndRecord();
    }
  } else {
    static_assert(sizeof(T) == 0, "this field type cannot be authored");
  }
}

template <class T> void VisitField(FieldVisitor& v, const char* name, std::vector<T>& list) {
  std::size_t size = list.size();
  if (!v.BeginList(name, size)) return;
  if (v.IsReading()) list.resize(size);
  for (auto& element : list) VisitField(v, nullptr, element);
  v.EndList();
}

// std::vector<bool> has no element references; keep bools in lists as char-sized flags.
void VisitField(FieldVisitor& v, const char* name, std::vector<bool>& list) = delete;

}  // namespace engine

// Inside DescribeFields: FIELD(_speed) visits the member under its own name.
#define FIELD(member) ::engine::VisitField(visitor, #member, member)
