/*
 * Matches described fields against a JSON object, one call per field, and copies out what the
 * current pass asks for. Value, BeginRecord and BeginList get their JSON through Take, which
 * claims a key or steps to the next list element in the innermost frame. Nested records and lists
 * push a frame and must be closed by the matching End call. Both passes make the same walk, so
 * unclaimed keys are refused in either: those of nested records at EndRecord, those of the top one
 * at Finish. Errors found on the way are thrown by Fail as std::runtime_error.
 */
#include "platform/resources/JsonFieldReader.h"

#include "platform/core/Object.h"
#include "platform/resources/JsonValues.h"
#include "platform/time/Curve.h"

#include <cxxabi.h>
#include <algorithm>
#include <memory>
#include <stdexcept>

namespace engine {

namespace {

std::string Demangled(const char* name) {
  int status = 0;
  // __cxa_demangle allocates its result with malloc, so it has to be released with free, not
  // delete.
  std::unique_ptr<char, void (*)(void*)> text(abi::__cxa_demangle(name, nullptr, nullptr, &status), std::free);
  std::string plain = status == 0 && text ? text.get() : name;
  // The message names the class as its author knows it, without namespaces.
  const std::size_t scope = plain.rfind("::");
  return scope == std::string::npos ? plain : plain.substr(scope + 2);
}

}  // namespace

JsonFieldReader::JsonFieldReader(const nlohmann::json& record, std::string where, Pass pass, ResolveReference resolve)
    : _where(std::move(where)), _pass(pass), _resolve(std::move(resolve)) {
  if (!record.is_object()) Fail("", "expected an object of fields, got " + JsonValues::Describe(record));
  // The frame points at the caller's record without copying it, so the record must outlive the
  // reader. The empty path lets top-level fields be named without a prefix.
  _frames.push_back({&record, "", 0, {}});
}

void JsonFieldReader::Ignore(const std::string& key) { _frames.front().claimed.push_back(key); }

void JsonFieldReader::Finish() { CheckClaimed(_frames.front()); }

void JsonFieldReader::CheckClaimed(const Frame& frame) const {
  // A key "tme" left unclaimed in the frame "_keys[2]" is reported as "_keys[2].tme".
  for (auto it = frame.node->begin(); it != frame.node->end(); ++it)
    if (std::find(frame.claimed.begin(), frame.claimed.end(), it.key()) == frame.claimed.end())
      Fail(frame.path.empty() ? it.key() : frame.path + "." + it.key(), "unknown field");
}

void JsonFieldReader::Fail(const std::string& fieldPath, const std::string& message) const {
  std::string text = _where;
  if (!fieldPath.empty()) text += ", field \"" + fieldPath + "\"";
  throw std::runtime_error(text + ": " + message);
}

std::string JsonFieldReader::CurrentPath() const {
  const Frame& frame = _frames[_takenFrame];
  if (_takenName) return frame.path.empty() ? std::string(_takenName) : frame.path + "." + _takenName;
  return frame.path + "[" + std::to_string(_takenIndex) + "]";
}

const nlohmann::json* JsonFieldReader::Take(const char* name) {
  Frame& frame = _frames.back();
  // Kept as an index because a later push can move the frames in memory.
  _takenFrame = _frames.size() - 1;
  _takenName = name;
  if (name) {
    // A described list element without a record.
    if (!frame.node->is_object()) Fail(CurrentPath(), "a field inside a list");
    if (frame.claimed.empty()) frame.claimed.reserve(16);  // a component's fields, mostly
    frame.claimed.emplace_back(name);
    auto it = frame.node->find(name);
    return it == frame.node->end() ? nullptr : &*it;
  }
  // Saved before next advances, so a message names this element: with next at 2 in "_keys" it says
  // "_keys[2]", while next goes on to 3.
  _takenIndex = frame.next;
  if (!frame.node->is_array() || frame.next >= frame.node->size()) Fail(CurrentPath(), "list element out of range");
  return &(*frame.node)[frame.next++];
}

template <class T, class Convert>
void JsonFieldReader::ReadPlain(const char* name, T& v, Convert convert) {
  const nlohmann::json* value = Take(name);
  // This test comes after Take because even a skipped value has to claim its key or move the list
  // on by one.
  if (!value || _pass != Pass::Values) return;
  try {
    v = convert(*value);
  } catch (const std::runtime_error& e) {
    Fail(CurrentPath(), e.what());
  }
}

void JsonFieldReader::Value(const char* name, bool& v) { ReadPlain(name, v, JsonValues::ToBool); }
void JsonFieldReader::Value(const char* name, int& v) { ReadPlain(name, v, JsonValues::ToInt); }
void JsonFieldReader::Value(const char* name, float& v) { ReadPlain(name, v, JsonValues::ToFloat); }
void JsonFieldReader::Value(const char* name, std::string& v) { ReadPlain(name, v, JsonValues::ToString); }
void JsonFieldReader::Value(const char* name, Vec2& v) { ReadPlain(name, v, JsonValues::ToVec2); }
void JsonFieldReader::Value(const char* name, Vec3& v) { ReadPlain(name, v, JsonValues::ToVec3); }
void JsonFieldReader::Value(const char* name, Vec4& v) { ReadPlain(name, v, JsonValues::ToVec4); }
void JsonFieldReader::Value(const char* name, Quat& v) { ReadPlain(name, v, JsonValues::ToQuat); }
void JsonFieldReader::Value(const char* name, Color& v) { ReadPlain(name, v, JsonValues::ToColor); }

void JsonFieldReader::Value(const char* name, Curve& v) {
  // A curve is its list of keys; reading them through the same frames names the failing key.
  std::vector<CurveKey> keys = v.Keys();
  std::size_t size = keys.size();
  if (!BeginList(name, size)) return;
  // Keys the curve already has stay as starting values for the first elements, and added ones are
  // default-constructed. A list of 2 read over 3 keys drops the third.
  keys.resize(size);
  for (auto& key : keys) VisitField(*this, nullptr, key);
  EndList();
  // The keys are a working copy. In the references pass they are walked only to claim and check
  // their fields, then dropped.
  if (_pass == Pass::Values) v.SetKeys(std::move(keys));
}

void JsonFieldReader::Value(const char* name, Gradient& v) {
  std::vector<GradientColorKey> colors = v.ColorKeys();
  std::vector<GradientAlphaKey> alphas = v.AlphaKeys();
  if (!BeginRecord(name)) return;
  VisitField(*this, "colors", colors);
  VisitField(*this, "alphas", alphas);
  EndRecord();
  if (_pass == Pass::Values) v.SetKeys(std::move(colors), std::move(alphas));
}

Object* JsonFieldReader::ResolveOrFail(const nlohmann::json& value) {
  // Tested before the resolver, so a reader built without one still accepts an authored null.
  if (value.is_null()) return nullptr;
  if (!_resolve) Fail(CurrentPath(), "references cannot be resolved here");
  try {
    return _resolve(value);
  } catch (const std::runtime_error& e) {
    Fail(CurrentPath(), e.what());
  }
}

void JsonFieldReader::Value(const char* name, Ref<Object>& v) {
  const nlohmann::json* value = Take(name);
  if (!value || _pass != Pass::References) return;
  v = Ref<Object>(ResolveOrFail(*value));
}

void JsonFieldReader::Value(const char* name, ComponentSlot& v) {
  const nlohmann::json* value = Take(name);
  if (!value || _pass != Pass::References) return;
  Object* target = ResolveOrFail(*value);
  if (!target) {
    v.component = nullptr;
    return;
  }
  // The slot carries its own search function, so this code can look for the right component type
  // without knowing it.
  Component* found = v.findOn ? v.findOn(*target) : nullptr;
  if (!found) Fail(CurrentPath(), "object \"" + target->Name() + "\" has no " + Demangled(v.typeName) + " component");
  v.component = found;
}

bool JsonFieldReader::BeginRecord(const char* name) {
  const nlohmann::json* value = Take(name);
  if (!value) return false;
  if (!value->is_object()) Fail(CurrentPath(), "expected an object, got " + JsonValues::Describe(*value));
  // The path is put together from the parent frame before the push, so messages from inside the
  // record carry the whole path.
  _frames.push_back({value, CurrentPath(), 0, {}});
  return true;
}

void JsonFieldReader::EndRecord() {
  // The check needs the frame's claimed keys and path, so it has to come before the pop.
  CheckClaimed(_frames.back());
  _frames.pop_back();
}

bool JsonFieldReader::BeginList(const char* name, std::size_t& size) {
  const nlohmann::json* value = Take(name);
  if (!value) return false;
  if (!value->is_array()) Fail(CurrentPath(), "expected a list, got " + JsonValues::Describe(*value));
  size = value->size();
  _frames.push_back({value, CurrentPath(), 0, {}});
  return true;
}

// A list has positions, not keys, so there is nothing to check for claims; the caller learned the
// length from BeginList.
void JsonFieldReader::EndList() { _frames.pop_back(); }

}  // namespace engine
