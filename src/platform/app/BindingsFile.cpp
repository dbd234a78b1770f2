/*
 * Loads and saves the input bindings as text in one file. Neither way lets a file error reach the
 * caller as an exception: Load logs it and falls back to the default controls, Save logs it and
 * returns false.
 */
#include "platform/app/BindingsFile.h"

#include "platform/core/Log.h"
#include "platform/prefs/AtomicFile.h"

#include <stdexcept>

namespace engine {

namespace {
constexpr std::size_t kMaxBytes = 64 * 1024;
}

InputBindings BindingsFile::Load() const {
  std::optional<std::string> text;
  try {
    text = AtomicFile::Read(_file, kMaxBytes);
  } catch (const std::exception& e) {
    Log::Warn("bindings: {}; using the default controls", e.what());
    return InputBindings::Defaults();
  }
  // A read without text gives the defaults with no warning, unlike the failed read above.
  if (!text) return InputBindings::Defaults();
  InputBindings bindings;
  std::vector<std::string> problems;
  if (!InputBindings::FromText(*text, bindings, problems)) {
    // Setting the file aside keeps its text from being overwritten by a later Save to the same
    // path.
    try {
      const auto aside = AtomicFile::SetAside(_file, "corrupt");
      Log::Warn("bindings: {} is not a bindings file ({}); set aside as {}, using the default controls", _file.string(),
                problems.empty() ? "?" : problems.front(), aside.string());
    } catch (const std::exception& e) {
      Log::Warn("bindings: {} is not a bindings file and cannot be set aside: {}", _file.string(), e.what());
    }
    return InputBindings::Defaults();
  }
  // A successful parse can still report problems; the remaining bindings are kept.
  for (const std::string& problem : problems) Log::Warn("bindings: {}: {}; skipped", _file.string(), problem);
  Log::Info("bindings from {}", _file.string());
  return bindings;
}

bool BindingsFile::Save(const InputBindings& bindings) const {
  try {
    AtomicFile(_file, false, 0644).Write(bindings.ToText());
    return true;
  } catch (const std::exception& e) {
    Log::Error("bindings: cannot save: {}", e.what());
    return false;
  }
}

}  // namespace engine
