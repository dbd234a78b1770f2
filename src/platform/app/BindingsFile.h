// BindingsFile: the player's key and pad bindings in "<config dir>/bindings.json", a file a
// person can read and edit. A service (Runtime::Service<BindingsFile>()): the app loads it
// into the controls at start; the rebinding screen saves through it.
#pragma once

#include "platform/input/InputBindings.h"

#include <filesystem>

namespace engine {

class BindingsFile {
public:
  static constexpr const char* FileName = "bindings.json";

  explicit BindingsFile(std::filesystem::path file) : _file(std::move(file)) {}

  // The bindings in the file, over the defaults. No file: the defaults. A file that is not a
  // bindings file is reported with its path and set aside as "bindings.json.corrupt-<time>" (so
  // the next save does not overwrite what the player wrote); entries that make no sense are
  // reported and skipped.
  InputBindings Load() const;
  // Writes the file atomically; false, after logging why, when it cannot be written.
  bool Save(const InputBindings& bindings) const;

  const std::filesystem::path& Path() const { return _file; }

private:
  std::filesystem::path _file;
};

}  // namespace engine
