// PlainPreferences: unencrypted settings (integers, floats, texts under text keys) kept in
// "<data dir>/prefs.json". Changes stay in memory until Save() writes them all at once.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <variant>

namespace engine {

class DataPaths;

class PlainPreferences {
public:
  // Loads the file if there is one. A file that cannot be parsed is reported in the log with
  // its path, renamed to "prefs.json.corrupt-<UTC time>" and the defaults apply.
  // "<data dir>/prefs.json"; creates the directories.
  explicit PlainPreferences(const DataPaths& paths);
  explicit PlainPreferences(std::filesystem::path file);

  // The stored value, or `fallback` when the key is absent or holds another type.
  int GetInt(const std::string& key, int fallback = 0) const;
  float GetFloat(const std::string& key, float fallback = 0.0f) const;
  std::string GetString(const std::string& key, const std::string& fallback = {}) const;
  bool HasKey(const std::string& key) const;

  // In memory only until Save(). A float that is not finite is refused with a warning.
  void SetInt(const std::string& key, int value);
  void SetFloat(const std::string& key, float value);
  void SetString(const std::string& key, const std::string& value);
  void DeleteKey(const std::string& key);
  void DeleteAll();

  // Writes every value atomically (the file is never half-written). Returns false, after
  // reporting the failure in the log, when it could not be written; the values stay in memory.
  bool Save();
  // Empty while Save() writes; otherwise why it does not (then it returns false, quietly).
  const std::string& SavesOff() const { return _savesOff; }
  // Stops writing for good (the data folder cannot be written).
  void TurnSavesOff(std::string why);

  const std::filesystem::path& Path() const { return _file; }

  // Every key with its value, including changes not yet saved.
  using Value = std::variant<int, float, std::string>;
  const std::map<std::string, Value>& Values() const { return _values; }

private:
  void Load();
  template <class T> T Get(const std::string& key, T fallback) const;

  std::filesystem::path _file;           // prefs.json
  std::map<std::string, Value> _values;  // what Save() writes, in key order
  std::string _savesOff;                 // why Save() writes nothing, empty while it does
};

}  // namespace engine
