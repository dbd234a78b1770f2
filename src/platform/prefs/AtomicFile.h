// AtomicFile: replaces a file so that readers (and a crash at any moment) see either the old or
// the new content in full, optionally keeping the previous content as "<file>.bak".
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class FileLock;

class AtomicFile {
public:
  // `mode` is given to every new version of the file (and to its backup when it is a copy).
  explicit AtomicFile(std::filesystem::path target, bool keepBackup = false, unsigned mode = 0600);

  const std::filesystem::path& Path() const { return _target; }
  std::filesystem::path BackupPath() const;

  // Commits `bytes` as the file's new content: a temporary file beside the target (unique per
  // writer), fsync, the previous content linked to the backup, rename over the target, fsync of
  // the directory. When this returns the content survives a crash. Throws std::runtime_error
  // naming the file on failure, and then the previous content is still in place.
  void Write(std::string_view bytes) const;
  // The same, for a caller that already holds the file's lock (a read-modify-write).
  void Write(std::string_view bytes, const FileLock& held) const;

  // The whole content of `path`; nullopt when there is no such file. Throws std::runtime_error
  // naming the file when it cannot be read or is larger than `maxBytes`.
  static std::optional<std::string> Read(const std::filesystem::path& path, std::size_t maxBytes);

  // Durably creates `path` holding `bytes` unless it exists already; never replaces a file.
  // Returns whether this call created it. Throws std::runtime_error naming the file on failure.
  static bool CreateExclusive(const std::filesystem::path& path, std::string_view bytes, unsigned mode);

  // Renames `file` to "<file>.<reason>-<UTC time>" (with "-2", "-3", ... when taken) without
  // ever replacing an existing file, and returns the new name. Throws std::runtime_error.
  static std::filesystem::path SetAside(const std::filesystem::path& file, std::string_view reason);

  // Removes "<file>.tmp-*" left by writers that died. Only under the file's lock: every writer
  // makes its temporary while holding it.
  void RemoveStaleTemporaries() const;

private:
  void LinkBackup() const;

  std::filesystem::path _target;  // the file being replaced
  bool _keepBackup;               // keep the replaced content as "<file>.bak"
  unsigned _mode;                 // permission bits of each new version
};

}  // namespace engine
