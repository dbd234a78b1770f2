// FileLock: an advisory lock (flock) on "<file>.lock", held for its lifetime, so that writers in
// different processes replace a file one at a time.
#pragma once

#include <filesystem>

namespace engine {

class FileLock {
public:
  // Blocks until the lock on `target`'s lock file is held. Throws std::runtime_error naming the
  // lock file when it cannot be opened (the directory is missing or not writable).
  explicit FileLock(const std::filesystem::path& target);
  ~FileLock();
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

  const std::filesystem::path& Target() const { return _target; }

  static std::filesystem::path LockPathFor(const std::filesystem::path& target);

private:
  std::filesystem::path _target;  // the file this lock guards
  int _fd = -1;                   // open lock file; flock is tied to this descriptor
};

}  // namespace engine
