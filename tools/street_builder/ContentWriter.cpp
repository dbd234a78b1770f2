// Pruning and printing of dumped object trees.
#include "ContentWriter.h"

#include "platform/core/Math.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <sstream>

namespace game::ContentWriter {

namespace {

using nlohmann::json;
using Out = nlohmann::ordered_json;  // keeps "name" first, as people write it

// Rounded to `step` (0.001, 0.01): divided back from a whole number, so it prints short.
double Round(double v, double step) {
  // The reciprocal is rounded too, since 1 / step may miss the whole number slightly. 1.2346 at
  // step 0.001 becomes 1235 / 1000 = 1.235.
  const double inverse = std::round(1.0 / step);
  const double r = std::round(v * inverse) / inverse;
  return r == 0 ? 0.0 : r;  // no "-0"
}

Out Rounded(const json& array, double step) {
  Out out = Out::array();
  for (const auto& v : array) out.push_back(Round(v.get<double>(), step));
  return out;
}

// The length must match as well, so a three-value colour does not equal a four-value default. The
// tolerance absorbs float noise in the dump.
template <class J> bool Is(const J& array, std::initializer_list<double> values) {
  if (!array.is_array() || array.size() != values.size()) return false;
  std::size_t i = 0;
  for (double v : values)
    if (std::abs(array[i++].template get<double>() - v) > 1e-6) return false;
  return true;
}

// A renderer's or collider's fields with the defaults dropped.
Out Component(const json& c) {
  Out out = Out::object();
  out["type"] = c["type"];
  for (auto it = c.begin(); it != c.end(); ++it) {
    const std::string& key = it.key();
    const json& v = it.value();
    if (key == "type") continue;
    if (c["type"] == "MeshRenderer") {
      // These values must agree with the defaults the loader fills in; dropping a field with a
      // different default would change the object when it is read back.
      if ((key == "_mesh" && v == "box") || (key == "_shining" && v == false) || (key == "_transparent" && v == false) ||
          (key == "_castsOutline" && v == true) || (key == "_emissive" && Is(v, {0, 0, 0, 1})))
        continue;
      if (key == "_color" || key == "_emissive") {
        Out rgb = Rounded(v, 0.001);
        // Alpha is tested after rounding, so 0.9996 counts as opaque and is left out.
        if (rgb.size() == 4 && rgb[3] == 1.0) rgb.erase(3);
        out[key] = rgb;
        continue;
      }
    }
    if (c["type"] == "BoxCollider" && ((key == "_center" && Is(v, {0, 0, 0})) || (key == "_isTrigger" && v == false)))
      continue;
    // An array is rounded when its first element is a number, and then the others must be numbers
    // too. Scalars and other values pass through unrounded.
    out[key] = v.is_array() && !v.empty() && v[0].is_number() ? Rounded(v, 0.001) : Out(v);
  }
  return out;
}

// Rebuilds an object and, by recursion, its children. Keys print in the order they are added here,
// and a name is the one field that must exist.
Out Object(const json& o) {
  Out out = Out::object();
  out["name"] = o["name"];
  if (o.value("tag", "Untagged") != "Untagged") out["tag"] = o["tag"];
  // Read as json, not as a string, so a layer of another type is compared instead of throwing.
  if (o.value("layer", json("Default")) != "Default") out["layer"] = o["layer"];
  if (!o.value("active", true)) out["active"] = false;
  if (o.contains("position") && !Is(o["position"], {0, 0, 0})) out["position"] = Rounded(o["position"], 0.001);
  if (o.contains("rotation") && !Is(o["rotation"], {0, 0, 0, 1})) {
    const json& q = o["rotation"];
    // The dump stores x, y, z, w, while this constructor takes w first.
    const engine::Vec3 e = engine::EulerDegreesFromQuat(
        engine::Quat(q[3].get<float>(), q[0].get<float>(), q[1].get<float>(), q[2].get<float>()));
    Out euler = Out::array({Round(e.x, 0.01), Round(e.y, 0.01), Round(e.z, 0.01)});
    // An angle such as 359.998 rounds to 360 and becomes 0, so a tiny negative turn does not print
    // as a full circle.
    for (auto& a : euler)
      if (std::abs(a.get<double>() - 360) < 0.006) a = 0.0;
    // Tested again because a very small rotation can differ from identity yet round to nothing.
    if (!Is(euler, {0, 0, 0})) out["rotation"] = euler;
  }
  if (o.contains("scale") && !Is(o["scale"], {1, 1, 1})) out["scale"] = Rounded(o["scale"], 0.001);
  if (o.contains("components") && !o["components"].empty()) {
    out["components"] = Out::array();
    for (const auto& c : o["components"]) out["components"].push_back(Component(c));
  }
  if (o.contains("children") && !o["children"].empty()) {
    out["children"] = Out::array();
    for (const auto& c : o["children"]) out["children"].push_back(Object(c));
  }
  return out;
}

// Objects with children open on one line and close on another; leaves take one line.
void Print(std::ostringstream& s, const Out& o, int depth) {
  const std::string pad(static_cast<std::size_t>(depth), ' ');
  if (!o.contains("children")) {
    s << pad << o.dump();
    return;
  }
  // The children are removed from a copy so the remaining fields fit on one line; {"name":"A"}
  // then loses its brace and continues with the children list.
  Out head = o;
  head.erase("children");
  std::string text = head.dump();
  text.pop_back();  // the closing brace: the children follow
  s << pad << text << (head.size() > 0 ? ", " : "") << "\"children\": [\n";
  const auto& children = o["children"];
  for (std::size_t i = 0; i < children.size(); ++i) {
    Print(s, children[i], depth + 1);
    s << (i + 1 < children.size() ? ",\n" : "\n");
  }
  s << pad << "]}";
}

}  // namespace

// Parses the dump, prunes it from the root down and prints the result with one closing newline.
// Malformed text throws from the parser.
std::string Write(const std::string& dump) {
  std::ostringstream s;
  Print(s, Object(json::parse(dump)), 0);
  s << "\n";
  return s.str();
}

}  // namespace game::ContentWriter
