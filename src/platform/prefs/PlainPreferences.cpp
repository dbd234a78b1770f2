// PlainPreferences: a JSON object of key -> value, written through AtomicFile.
#include "platform/prefs/PlainPreferences.h"

#include "platform/core/Log.h"
#include "platform/prefs/AtomicFile.h"
#include "platform/prefs/DataPaths.h"
#include "platform/resources/JsonDocument.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>

namespace engine {

namespace {

constexpr int kFormat = 1;
// 4 << 20 is 4 * 1,048,576 = 4,194,304 bytes, the limit Load() hands to AtomicFile::Read.
constexpr std::size_t kMaxFileBytes = 4 << 20;
// Indexed by Value's variant index, so the order must match its alternatives: int, float,
// std::string. A new alternative needs an entry here too.
const char* kTypeNames[] = {"an integer", "a float", "a text"};

}  // namespace

// The comma operator runs CreateDirectories() before the path is built, so the folders are made
// before the delegated constructor calls Load().
PlainPreferences::PlainPreferences(const DataPaths& paths)
    : PlainPreferences((paths.CreateDirectories(), paths.DataDir() / "prefs.json")) {}

PlainPreferences::PlainPreferences(std::filesystem::path file) : _file(std::move(file)) { Load(); }

// The file: {"format": 1, "values": {"key": 3, "volume": 0.5, "name": "text"}}. The JSON type
// of a value is its type: floats are always written with a fraction or exponent.
void PlainPreferences::Load() {
  try {
    std::optional<std::string> text = AtomicFile::Read(_file, kMaxFileBytes);
    // No text to read is not damage: the map stays empty, every getter returns its fallback, and
    // saving stays on.
    if (!text) return;
    const nlohmann::json root = JsonDocument::Parse(*text, _file.string());
    if (!root.is_object()) throw std::runtime_error("the top level is not an object");
    const auto format = root.find("format");
    if (format == root.end() || !format->is_number_integer()) throw std::runtime_error("\"format\" is missing");
    // Read as long long so that a huge number is not narrowed first: 4294967297 cut to 32 bits
    // would be 1 and pass for a known format.
    if (format->get<long long>() != kFormat) throw std::runtime_error("unknown \"format\" " + format->dump());
    const auto values = root.find("values");
    if (values == root.end() || !values->is_object()) throw std::runtime_error("\"values\" is not an object");
    // From here on a bad entry costs only itself: it is skipped with a warning, while the
    // structural errors above throw and reject the whole file.
    for (const auto& [key, value] : values->items()) {
      // True for 3 but not for 3.0, which goes to the float branch below. 3000000000 is held
      // unsigned, exceeds 2147483647 and is skipped.
      if (value.is_number_integer()) {
        // Whole numbers of 0 and above are held unsigned: read as signed, one above 2^63 would wrap.
        const bool fits = value.is_number_unsigned()
                              ? value.get<std::uint64_t>() <= std::numeric_limits<int>::max()
                              : value.get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                                    value.get<std::int64_t>() <= std::numeric_limits<int>::max();
        if (fits)
          _values.emplace(key, value.get<int>());
        else
          Log::Warn("{}: value of \"{}\" ({}) is outside the integer range; ignoring it", _file.string(), key,
                    value.dump());
      } else if (value.is_number_float() && std::abs(value.get<double>()) <= std::numeric_limits<float>::max())
        _values.emplace(key, static_cast<float>(value.get<double>()));
      else if (value.is_string())
        _values.emplace(key, value.get<std::string>());
      else
        Log::Warn("{}: value of \"{}\" is not an integer, a finite float or a text; ignoring it", _file.string(), key);
    }
  } catch (const std::exception& error) {
    // Drops whatever was read before the error, so a failed load gives defaults for every key, not
    // a mix of stored and default values.
    _values.clear();
    try {
      const std::filesystem::path aside = AtomicFile::SetAside(_file, "corrupt");
      Log::Error("{}: damaged preferences ({}); moved to {} and using defaults", _file.string(), error.what(), aside.string());
    } catch (const std::exception& cannotMove) {
      // Saving over a file that could not be moved aside would lose it.
      Log::Error("{}: damaged preferences ({}); left as it is, using defaults", _file.string(), error.what());
      TurnSavesOff(cannotMove.what());
    }
  }
}

// Types must match exactly, with no conversion: a key holding the integer 1 read through GetFloat
// gives the fallback. The warning then names index 0, "an integer", and the index of Value(0.0f),
// 1, "a float".
template <class T> T PlainPreferences::Get(const std::string& key, T fallback) const {
  const auto it = _values.find(key);
  if (it == _values.end()) return fallback;
  if (const T* value = std::get_if<T>(&it->second)) return *value;
  Log::WarnOnce("prefs-type:" + key, "preference \"" + key + "\" holds " + kTypeNames[it->second.index()] +
                                          ", read as " + kTypeNames[Value(T{}).index()] + "; using the default");
  return fallback;
}

int PlainPreferences::GetInt(const std::string& key, int fallback) const { return Get<int>(key, fallback); }
float PlainPreferences::GetFloat(const std::string& key, float fallback) const { return Get<float>(key, fallback); }
std::string PlainPreferences::GetString(const std::string& key, const std::string& fallback) const {
  return Get<std::string>(key, fallback);
}
bool PlainPreferences::HasKey(const std::string& key) const { return _values.contains(key); }

// Replaces the type along with the value, so a key that held a float reads as an integer
// afterwards.
void PlainPreferences::SetInt(const std::string& key, int value) { _values.insert_or_assign(key, value); }
void PlainPreferences::SetFloat(const std::string& key, float value) {
  // JSON has no NaN or infinity; the library would write null, which Load() skips. The key's
  // earlier value stays.
  if (!std::isfinite(value)) {
    Log::WarnOnce("prefs-nonfinite:" + key, "preference \"" + key + "\" set to a value that is not finite; ignored");
    return;
  }
  _values.insert_or_assign(key, value);
}
void PlainPreferences::SetString(const std::string& key, const std::string& value) { _values.insert_or_assign(key, value); }
void PlainPreferences::DeleteKey(const std::string& key) { _values.erase(key); }
void PlainPreferences::DeleteAll() { _values.clear(); }

// The first reason is kept. `why` must not be empty, because an empty _savesOff is what tells
// Save() to write.
void PlainPreferences::TurnSavesOff(std::string why) {
  if (_savesOff.empty()) _savesOff = std::move(why);
}

bool PlainPreferences::Save() {
  if (!_savesOff.empty()) return false;
  // Made an object explicitly: with no preferences a default json value would be written as null,
  // and the next Load() would reject the file.
  nlohmann::json values = nlohmann::json::object();
  // A float is widened to double here, so 0.1f is written as 0.10000000149011612 and narrows back
  // to the same float on load.
  for (const auto& entry : _values) std::visit([&](const auto& v) { values[entry.first] = v; }, entry.second);
  const nlohmann::json root = {{"format", kFormat}, {"values", values}};
  try {
    // Invalid UTF-8 in a text is replaced rather than failing the whole save.
    AtomicFile(_file, false, 0600).Write(root.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n");
    return true;
  } catch (const std::exception& error) {
    // A failed write does not set _savesOff, so a later Save() tries again.
    Log::Error("cannot save preferences: {}", error.what());
    return false;
  }
}

}  // namespace engine
