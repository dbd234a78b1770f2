// JsonReport: a flat JSON object built key by key (numbers, texts, flags), written in the
// order the keys were first set. Run summaries and tool outputs use it, so callers never touch
// a JSON library themselves.
#pragma once

#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

class JsonReport {
public:
  using Value = std::variant<long long, double, std::string, bool>;

  // Sets `key`; a key set again keeps its place and takes the new value.
  void Set(const std::string& key, long long value) { Put(key, Value(value)); }
  void Set(const std::string& key, int value) { Put(key, Value(static_cast<long long>(value))); }
  void Set(const std::string& key, double value) { Put(key, Value(value)); }
  void Set(const std::string& key, float value) { Put(key, Value(static_cast<double>(value))); }
  void Set(const std::string& key, bool value) { Put(key, Value(value)); }
  void Set(const std::string& key, std::string value) { Put(key, Value(std::move(value))); }
  void Set(const std::string& key, const char* value) { Put(key, Value(std::string(value))); }
  const Value* Get(const std::string& key) const;  // null when not set
  const std::vector<std::pair<std::string, Value>>& Entries() const { return _entries; }

  std::string Text() const;  // the object as indented JSON, ending in a newline
  std::string Line() const;  // the object on one line, ending in a newline (a JSON-lines record)
  // Writes Text() to `path` through a temporary file renamed into place; false with the
  // reason in `error` when it cannot.
  bool WriteFile(const std::string& path, std::string& error) const;

private:
  void Put(const std::string& key, Value value);

  std::vector<std::pair<std::string, Value>> _entries;
};

}  // namespace engine
