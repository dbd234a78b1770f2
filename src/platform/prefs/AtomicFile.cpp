// AtomicFile: write-to-temporary, fsync, rename, fsync of the directory; backups by hard link.
#include "platform/prefs/AtomicFile.h"

#include "platform/prefs/FileLock.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <stdexcept>
#include <system_error>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

namespace fs = std::filesystem;

namespace {

// Replaces, creates and renames files so that a name refers to complete content at any moment.
// Write works under the file's lock: it clears leftovers, fills and syncs a temporary, refreshes
// the backup if asked, then renames the temporary over the target and syncs the directory.
// CreateExclusive and SetAside go through RenameNoReplace instead, where a taken name shows up as
// EEXIST. System call errors that cannot be handled locally become exceptions here, with the path
// and the errno text.
[[noreturn]] void Fail(const fs::path& path, const std::string& what, int error) {
  throw std::runtime_error(path.string() + ": " + what + ": " + std::strerror(error));
}

// A bare name such as "a.dat" has an empty parent, which open() would reject, so it maps to the
// current directory.
fs::path DirectoryOf(const fs::path& file) {
  fs::path dir = file.parent_path();
  return dir.empty() ? fs::path(".") : dir;
}

fs::path WithSuffix(const fs::path& file, std::string_view suffix) {
  fs::path result = file;
  result += std::string(suffix);
  return result;
}

// Closes a descriptor on every path out of a function.
class Descriptor {
public:
  explicit Descriptor(int fd) : _fd(fd) {}
  ~Descriptor() { Close(); }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int Get() const { return _fd; }
  // Forgetting the number makes a second call, including the destructor's, do nothing; the kernel
  // may already have given that number to another file. The result is returned because a
  // destructor could not report it.
  int Close() {
    int result = 0;
    if (_fd >= 0) result = ::close(_fd);
    _fd = -1;
    return result;
  }

private:
  int _fd;
};

void WriteAll(int fd, std::string_view bytes, const fs::path& path) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      // A signal arrived before anything was written, so the same range is tried again.
      if (errno == EINTR) continue;
      Fail(path, "cannot write", errno);
    }
    // write() may accept only part of the data. If it takes 4096 of 10000 bytes, the next round
    // starts at offset 4096 with 5904 left.
    done += static_cast<std::size_t>(n);
  }
}

// A rename changes the directory, not the file, so syncing the file alone would not make the new
// name survive a crash.
void SyncDirectory(const fs::path& dir) {
  Descriptor fd(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (fd.Get() < 0) Fail(dir, "cannot open directory", errno);
  if (::fsync(fd.Get()) != 0) Fail(dir, "cannot sync directory", errno);
}

// A new file with a unique name "<base>.tmp-XXXXXX", written and synced; returns its name.
fs::path WriteTemporary(const fs::path& base, std::string_view bytes, unsigned mode) {
  // The temporary sits beside the base file because rename() cannot cross file systems.
  std::string name = WithSuffix(base, ".tmp-XXXXXX").string();
  std::vector<char> buffer(name.begin(), name.end());
  // mkostemp overwrites the X's in place, so it needs a writable, null-terminated buffer.
  buffer.push_back('\0');
  Descriptor fd(::mkostemp(buffer.data(), O_CLOEXEC));
  if (fd.Get() < 0) Fail(base, "cannot create a temporary file", errno);
  const fs::path temp(buffer.data());
  try {
    // mkostemp creates the file with owner-only access; fchmod sets the requested bits exactly,
    // unaffected by the umask.
    if (::fchmod(fd.Get(), static_cast<mode_t>(mode)) != 0) Fail(temp, "cannot set permissions", errno);
    WriteAll(fd.Get(), bytes, temp);
    if (::fsync(fd.Get()) != 0) Fail(temp, "cannot sync", errno);
    // Closed by hand because some file systems report a failed write only at this point; the
    // handler below then removes the temporary.
    if (fd.Close() != 0) Fail(temp, "cannot close", errno);
  } catch (...) {
    ::unlink(temp.c_str());
    throw;
  }
  return temp;
}

// Errors that mean a hard link cannot be made here, through file system limits or too many links.
// LinkBackup answers them with a copy and treats others as failures.
bool LinkUnsupported(int error) {
  return error == EPERM || error == EXDEV || error == ENOTSUP || error == EOPNOTSUPP || error == EMLINK ||
         error == ENOSYS;
}

// rename() that fails with EEXIST instead of replacing `to`.
int RenameNoReplace(const fs::path& from, const fs::path& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  // Other errors, EEXIST among them, go to the caller with errno intact.
  if (errno != EINVAL && errno != ENOSYS) return -1;
  // The file system has no RENAME_NOREPLACE: link() never replaces either.
  if (::link(from.c_str(), to.c_str()) != 0) return -1;
  ::unlink(from.c_str());
  return 0;
}

std::string UtcStamp() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm utc{};
  ::gmtime_r(&now, &utc);
  // The stamp takes 16 characters and a terminator, and its fixed-width fields make names sort by
  // time.
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
  return text;
}

}  // namespace

AtomicFile::AtomicFile(fs::path target, bool keepBackup, unsigned mode)
    : _target(std::move(target)), _keepBackup(keepBackup), _mode(mode) {}

fs::path AtomicFile::BackupPath() const { return WithSuffix(_target, ".bak"); }

void AtomicFile::Write(std::string_view bytes) const {
  // Held until the inner Write returns, so clearing leftovers, making the backup and replacing the
  // target form one exclusive section.
  FileLock lock(_target);
  Write(bytes, lock);
}

void AtomicFile::Write(std::string_view bytes, const FileLock& held) const {
  // Checked before anything on disk is touched, since another file's lock would not stop a second
  // writer from having its temporary deleted.
  if (held.Target() != _target) throw std::logic_error(_target.string() + ": written under the lock of " + held.Target().string());
  // Every writer creates its temporary while holding the lock, so any temporary seen now was
  // left by a writer that died.
  RemoveStaleTemporaries();
  const fs::path temp = WriteTemporary(_target, bytes, _mode);
  try {
    // Must precede the rename, while the target name still leads to the old content. If it throws,
    // the target has not been replaced.
    if (_keepBackup) LinkBackup();
    if (::rename(temp.c_str(), _target.c_str()) != 0) Fail(_target, "cannot replace", errno);
  } catch (...) {
    ::unlink(temp.c_str());
    throw;
  }
  SyncDirectory(DirectoryOf(_target));
}

void AtomicFile::RemoveStaleTemporaries() const {
  // For the target "a.dat" this matches "a.dat.tmp-k3Xz9Q" but not "a.dat.bak".
  const std::string prefix = _target.filename().string() + ".tmp-";
  std::error_code error;
  for (const fs::directory_entry& entry : fs::directory_iterator(DirectoryOf(_target), error)) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with(prefix)) ::unlink(entry.path().c_str());
  }
}

// The backup is switched to the current content before the target is replaced, so at every
// moment the target holds the newest committed content and the backup the one before it (or
// the same one, after a crash between the two renames).
void AtomicFile::LinkBackup() const {
  struct stat info {};
  if (::lstat(_target.c_str(), &info) != 0) {
    // On a first write there is no earlier content to keep.
    if (errno == ENOENT) return;
    Fail(_target, "cannot inspect", errno);
  }
  const fs::path backup = BackupPath();
  const fs::path staging = WithSuffix(backup, ".tmp");
  ::unlink(staging.c_str());
  // link() cannot replace an existing name, so the link is made under a staging name and then
  // renamed over the old backup.
  if (::link(_target.c_str(), staging.c_str()) != 0) {
    if (!LinkUnsupported(errno)) Fail(staging, "cannot link backup", errno);
    // Read refuses content above its limit, so the limit is set just over the size found by lstat:
    // 101 for a 100-byte file.
    const std::optional<std::string> current = Read(_target, static_cast<std::size_t>(info.st_size) + 1);
    const fs::path copy = WriteTemporary(backup, current.value_or(std::string()), _mode);
    if (::rename(copy.c_str(), staging.c_str()) != 0) {
      ::unlink(copy.c_str());
      Fail(staging, "cannot stage backup", errno);
    }
  }
  // When target and backup already are the same file (a crash between the two renames of an
  // earlier write), rename succeeds without removing the staging name.
  if (::rename(staging.c_str(), backup.c_str()) != 0) Fail(backup, "cannot replace backup", errno);
  ::unlink(staging.c_str());
}

std::optional<std::string> AtomicFile::Read(const fs::path& path, std::size_t maxBytes) {
  Descriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (fd.Get() < 0) {
    if (errno == ENOENT) return std::nullopt;
    Fail(path, "cannot open", errno);
  }
  struct stat info {};
  if (::fstat(fd.Get(), &info) != 0) Fail(path, "cannot inspect", errno);
  // Directories, pipes and devices are refused, as their st_size does not tell how much a read
  // would return.
  if (!S_ISREG(info.st_mode)) throw std::runtime_error(path.string() + ": not a regular file");
  if (static_cast<std::size_t>(info.st_size) > maxBytes)
    throw std::runtime_error(path.string() + ": larger than " + std::to_string(maxBytes) + " bytes");
  std::string bytes;
  char chunk[8192];
  for (;;) {
    const ssize_t n = ::read(fd.Get(), chunk, sizeof chunk);
    if (n < 0) {
      if (errno == EINTR) continue;
      Fail(path, "cannot read", errno);
    }
    if (n == 0) break;
    bytes.append(chunk, static_cast<std::size_t>(n));
    // Checked again while reading, because the file can grow after fstat. Exactly maxBytes is
    // still accepted.
    if (bytes.size() > maxBytes) throw std::runtime_error(path.string() + ": larger than " + std::to_string(maxBytes) + " bytes");
  }
  return bytes;
}

bool AtomicFile::CreateExclusive(const fs::path& path, std::string_view bytes, unsigned mode) {
  // The content is complete and synced before the final name appears, so a reader cannot find a
  // half-written file there.
  const fs::path temp = WriteTemporary(path, bytes, mode);
  const int result = RenameNoReplace(temp, path);
  // Saved at once, since the unlink below may overwrite errno. After a successful rename that
  // unlink normally finds nothing to remove.
  const int error = errno;
  ::unlink(temp.c_str());
  if (result != 0) {
    // Losing to an existing file is an ordinary outcome, reported as false.
    if (error == EEXIST) return false;
    Fail(path, "cannot create", error);
  }
  SyncDirectory(DirectoryOf(path));
  return true;
}

fs::path AtomicFile::SetAside(const fs::path& file, std::string_view reason) {
  const std::string base = file.string() + "." + std::string(reason) + "-" + UtcStamp();
  // The first try uses the plain name and the second adds "-2". Only a taken name leads to another
  // try, and the 1000th failure is thrown.
  for (int attempt = 1;; ++attempt) {
    const fs::path aside = attempt == 1 ? fs::path(base) : fs::path(base + "-" + std::to_string(attempt));
    if (RenameNoReplace(file, aside) == 0) {
      SyncDirectory(DirectoryOf(file));
      return aside;
    }
    if (errno != EEXIST || attempt >= 1000) Fail(file, "cannot set aside as " + aside.string(), errno);
  }
}

}  // namespace engine
