/*
 * Keeps a flat list of keys and typed values and turns it into JSON on request. The setters go
 * through Put, which keeps keys unique; Text and Line both build their output with ToJson, and
 * WriteFile saves what Text returns. Nothing is cached, so an output shows the entries as they
 * stand at that call.
 */
#include "platform/resources/JsonReport.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace engine {

void JsonReport::Put(const std::string& key, Value value) {
  for (auto& entry : _entries)
    if (entry.first == key) {
      entry.second = std::move(value);
      return;
    }
  _entries.emplace_back(key, std::move(value));
}

// The pointer leads into the entry list, so a later Put may change or move what it points at.
const JsonReport::Value* JsonReport::Get(const std::string& key) const {
  for (const auto& entry : _entries)
    if (entry.first == key) return &entry.second;
  return nullptr;
}

namespace {

nlohmann::ordered_json ToJson(const std::vector<std::pair<std::string, JsonReport::Value>>& entries) {
  nlohmann::ordered_json object = nlohmann::ordered_json::object();
  for (const auto& [key, value] : entries) {
    std::visit(
        [&, &key = key](const auto& v) {
          using V = std::decay_t<decltype(v)>;
          // JSON has no infinities or NaN: such a number is written as null.
          if constexpr (std::is_same_v<V, double>)
            object[key] = std::isfinite(v) ? nlohmann::ordered_json(v) : nlohmann::ordered_json();
          else
            object[key] = v;
        },
        value);
  }
  return object;
}

}  // namespace

std::string JsonReport::Text() const { return ToJson(_entries).dump(2) + "\n"; }

// A record is one line whatever its texts hold: bytes that are not UTF-8 become replacement
// characters instead of failing the line.
std::string JsonReport::Line() const {
  // The indent of -1 keeps the object on one line, and dump escapes a line break inside a text.
  return ToJson(_entries).dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
}

bool JsonReport::WriteFile(const std::string& path, std::string& error) const {
  const std::filesystem::path target(path);
  std::filesystem::path temporary = target;
  // Added to the whole name, "run.json" to "run.json.tmp", so the file lies in the target's own
  // folder for the rename.
  temporary += ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out) {
      error = "cannot write " + temporary.string();
      return false;
    }
    out << Text();
    // Pushes buffered bytes out so that the test below sees a failed write.
    out.flush();
    if (!out) {
      error = "cannot write " + temporary.string();
      return false;
    }
  }
  std::error_code ec;
  std::filesystem::rename(temporary, target, ec);
  if (ec) {
    std::filesystem::remove(temporary, ec);
    error = "cannot replace " + target.string();
    return false;
  }
  return true;
}

}  // namespace engine
