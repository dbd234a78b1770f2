// FileLock: flock on a lock file beside the guarded one.
#include "platform/prefs/FileLock.h"

#include <cerrno>
#include <cstring>
#include <stdexcept>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace engine {

std::filesystem::path FileLock::LockPathFor(const std::filesystem::path& target) {
  std::filesystem::path lock = target;
  lock += ".lock";
  return lock;
}

FileLock::FileLock(const std::filesystem::path& target) : _target(target) {
  const std::filesystem::path lockPath = LockPathFor(target);
  _fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (_fd < 0) throw std::runtime_error(lockPath.string() + ": cannot open lock file: " + std::strerror(errno));
  // flock locks belong to the open file description: a second FileLock on the same file in
  // this process waits like another process would, so never nest them.
  while (::flock(_fd, LOCK_EX) != 0) {
    if (errno == EINTR) continue;
    const int error = errno;
    ::close(_fd);
    throw std::runtime_error(lockPath.string() + ": cannot lock: " + std::strerror(error));
  }
}

FileLock::~FileLock() {
  if (_fd >= 0) ::close(_fd);  // closing releases the lock
}

}  // namespace engine
