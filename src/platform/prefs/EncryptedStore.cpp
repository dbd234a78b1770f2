// EncryptedStore: file format, key handling, recovery order and commits.
//
// File: "CBSAVE" | format version (uint16, little-endian) | 24-byte nonce | ciphertext, where
// the ciphertext is XChaCha20-Poly1305-IETF of the serialized table with the 32-byte header
// as additional data. Table: count (uint32), then per entry key length (uint16), key bytes,
// type (1 int32, 2 float32), 4 value bytes; all little-endian, keys in ascending order.
#include "platform/prefs/EncryptedStore.h"

#include "platform/core/Log.h"
#include "platform/prefs/AtomicFile.h"
#include "platform/prefs/DataPaths.h"
#include "platform/prefs/FileLock.h"

#include <sodium.h>

#include <bit>
#include <cerrno>
#include <cstring>
#include <optional>
#include <stdexcept>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

namespace fs = std::filesystem;

namespace {

constexpr char kMagic[6] = {'C', 'B', 'S', 'A', 'V', 'E'};
constexpr std::size_t kNonceBytes = crypto_aead_xchacha20poly1305_ietf_NPUBBYTES;
constexpr std::size_t kHeaderBytes = sizeof kMagic + 2 + kNonceBytes;
constexpr std::size_t kTagBytes = crypto_aead_xchacha20poly1305_ietf_ABYTES;
constexpr std::size_t kKeyBytes = crypto_aead_xchacha20poly1305_ietf_KEYBYTES;
constexpr std::size_t kMaxStoreBytes = 16 << 20;
constexpr std::uint8_t kTypeInt = 1;
constexpr std::uint8_t kTypeFloat = 2;
static_assert(kNonceBytes == 24 && kKeyBytes == 32);

// Wipes a buffer that held plaintext when it goes out of scope.
struct Wiped {
  std::string bytes;
  ~Wiped() { sodium_memzero(bytes.data(), bytes.size()); }
};

void PutU16(std::string& out, std::uint16_t v) {
  out.push_back(static_cast<char>(v & 0xff));
  out.push_back(static_cast<char>(v >> 8));
}
void PutU32(std::string& out, std::uint32_t v) {
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<char>((v >> shift) & 0xff));
}

// Reads little-endian fields from a buffer; any read past the end marks the reader failed.
class Reader {
public:
  explicit Reader(std::string_view bytes) : _bytes(bytes) {}
  bool Ok() const { return _ok; }
  bool AtEnd() const { return _at == _bytes.size(); }
  std::uint32_t Uint(std::size_t width) {
    if (!Has(width)) return 0;
    std::uint32_t v = 0;
    for (std::size_t i = 0; i < width; ++i) v |= std::uint32_t(static_cast<unsigned char>(_bytes[_at + i])) << (8 * i);
    _at += width;
    return v;
  }
  std::string_view Bytes(std::size_t count) {
    if (!Has(count)) return {};
    std::string_view view = _bytes.substr(_at, count);
    _at += count;
    return view;
  }

private:
  bool Has(std::size_t count) {
    if (_bytes.size() - _at < count) _ok = false;
    return _ok;
  }
  std::string_view _bytes;
  std::size_t _at = 0;
  bool _ok = true;
};

template <class Table> std::string Serialize(const Table& table) {
  std::string out;
  PutU32(out, static_cast<std::uint32_t>(table.size()));
  for (const auto& [key, value] : table) {
    PutU16(out, static_cast<std::uint16_t>(key.size()));
    out += key;
    if (const std::int32_t* i = std::get_if<std::int32_t>(&value)) {
      out.push_back(static_cast<char>(kTypeInt));
      PutU32(out, static_cast<std::uint32_t>(*i));
    } else {
      out.push_back(static_cast<char>(kTypeFloat));
      PutU32(out, std::bit_cast<std::uint32_t>(std::get<float>(value)));
    }
  }
  return out;
}

// Authentication already rules out damage; this guards against a writer's bug, so any
// surprise (an unknown type, a duplicate key, bytes left over) refuses the whole table.
template <class Table> bool Parse(std::string_view bytes, Table& table) {
  Reader reader(bytes);
  const std::uint32_t count = reader.Uint(4);
  if (count > bytes.size()) return false;
  for (std::uint32_t i = 0; i < count && reader.Ok(); ++i) {
    const std::uint16_t keyBytes = static_cast<std::uint16_t>(reader.Uint(2));
    const std::string key(reader.Bytes(keyBytes));
    const std::uint32_t type = reader.Uint(1);
    const std::uint32_t raw = reader.Uint(4);
    if (!reader.Ok() || key.empty()) return false;
    bool inserted = false;
    if (type == kTypeInt)
      inserted = table.emplace(key, static_cast<std::int32_t>(raw)).second;
    else if (type == kTypeFloat)
      inserted = table.emplace(key, std::bit_cast<float>(raw)).second;
    if (!inserted) return false;
  }
  return reader.Ok() && reader.AtEnd();
}

std::string Header(std::uint16_t version, const unsigned char* nonce) {
  std::string header(kMagic, sizeof kMagic);
  PutU16(header, version);
  header.append(reinterpret_cast<const char*>(nonce), kNonceBytes);
  return header;
}

std::string Seal(std::string_view plain, const unsigned char* key, std::uint16_t version = EncryptedStore::kFormatVersion) {
  unsigned char nonce[kNonceBytes];
  randombytes_buf(nonce, sizeof nonce);
  std::string out = Header(version, nonce);
  out.resize(kHeaderBytes + plain.size() + kTagBytes);
  unsigned long long sealed = 0;
  crypto_aead_xchacha20poly1305_ietf_encrypt(
      reinterpret_cast<unsigned char*>(out.data()) + kHeaderBytes, &sealed,
      reinterpret_cast<const unsigned char*>(plain.data()), plain.size(),
      reinterpret_cast<const unsigned char*>(out.data()), kHeaderBytes, nullptr, nonce, key);
  out.resize(kHeaderBytes + sealed);
  return out;
}

// Why a store was refused, and the word its set-aside name carries.
struct Refusal {
  std::string reason;
  const char* tag;
};

// The version is read only after the whole file, header included, has been authenticated: a
// damaged version field is damage, not a store from a newer game.
std::optional<Refusal> Open(std::string_view file, const unsigned char* key, std::string& plain) {
  if (file.size() < kHeaderBytes + kTagBytes) return Refusal{"truncated (" + std::to_string(file.size()) + " bytes)", "corrupt"};
  if (file.substr(0, sizeof kMagic) != std::string_view(kMagic, sizeof kMagic)) return Refusal{"not a save store", "corrupt"};
  const auto version = static_cast<std::uint16_t>(static_cast<unsigned char>(file[6]) | static_cast<unsigned char>(file[7]) << 8);
  const auto* bytes = reinterpret_cast<const unsigned char*>(file.data());
  plain.resize(file.size() - kHeaderBytes - kTagBytes);
  unsigned long long opened = 0;
  if (crypto_aead_xchacha20poly1305_ietf_decrypt(reinterpret_cast<unsigned char*>(plain.data()), &opened, nullptr,
                                                 bytes + kHeaderBytes, file.size() - kHeaderBytes, bytes, kHeaderBytes,
                                                 bytes + sizeof kMagic + 2, key) != 0) {
    std::string reason = "cannot be authenticated: damaged, altered or encrypted with another key";
    if (version != EncryptedStore::kFormatVersion) reason += " (its header claims format " + std::to_string(version) + ")";
    return Refusal{reason, "corrupt"};
  }
  plain.resize(opened);
  if (version > EncryptedStore::kFormatVersion)
    return Refusal{"written by a newer version of the game (format " + std::to_string(version) + ")", "newer"};
  if (version != EncryptedStore::kFormatVersion) return Refusal{"unknown format " + std::to_string(version), "corrupt"};
  return std::nullopt;
}

const char* TypeName(std::size_t index) { return index == 0 ? "an integer" : "a float"; }

bool ValidKey(const std::string& key) {
  if (!key.empty() && key.size() <= EncryptedStore::kMaxKeyBytes) return true;
  Log::WarnOnce("store-key-size:" + std::to_string(key.size()),
                "save store: refused a key of " + std::to_string(key.size()) + " bytes (1 to " +
                    std::to_string(EncryptedStore::kMaxKeyBytes) + " allowed)");
  return false;
}

}  // namespace

EncryptedStore::Decoded EncryptedStore::Decode(std::string_view file, const Key& key) {
  if (sodium_init() < 0) return {{}, "libsodium cannot be initialised"};
  Decoded decoded;
  Wiped plain;
  if (std::optional<Refusal> refusal = Open(file, key.data(), plain.bytes)) {
    decoded.why = refusal->reason;
    decoded.newer = std::string_view(refusal->tag) == "newer";
  } else if (!Parse(plain.bytes, decoded.values)) {
    decoded.values.clear();
    decoded.why = "authentic but its table is malformed";
  }
  return decoded;
}

std::string EncryptedStore::Encode(const Table& values, const Key& key, std::uint16_t version) {
  if (sodium_init() < 0) throw std::runtime_error("libsodium cannot be initialised");
  Wiped plain{Serialize(values)};
  return Seal(plain.bytes, key.data(), version);
}

std::string EncryptedStore::EncodeTableBytes(std::string_view table, const Key& key) {
  if (sodium_init() < 0) throw std::runtime_error("libsodium cannot be initialised");
  return Seal(table, key.data());
}

EncryptedStore::EncryptedStore(const DataPaths& paths)
    : EncryptedStore((paths.CreateDirectories(), paths.DataDir() / "save.dat"), paths.ConfigDir() / "save.key") {}

EncryptedStore::EncryptedStore(fs::path storeFile, fs::path keyFile) : _file(std::move(storeFile)), _keyFile(std::move(keyFile)) {
  if (sodium_init() < 0) throw std::runtime_error("libsodium cannot be initialised");
  LoadKey();
  Load();
}

EncryptedStore::~EncryptedStore() { sodium_memzero(_key.data(), _key.size()); }

// The key is made once per install. Two first starts racing each other agree on one key,
// because it is published without replacing (CreateExclusive) and then read back. A key that
// cannot be read or made leaves the store with a key of this run only, and saves off.
void EncryptedStore::LoadKey() {
  try {
    for (int attempt = 0; attempt < 3; ++attempt) {
      const int fd = ::open(_keyFile.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
      if (fd < 0) {
        if (errno != ENOENT) throw std::runtime_error(_keyFile.string() + ": cannot open the save key: " + std::strerror(errno));
        CreateKey();
        continue;
      }
      struct stat info {};
      ssize_t got = -1;
      if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size == static_cast<off_t>(kKeyBytes)) {
        if ((info.st_mode & 077) != 0) {
          Log::Warn("{}: the save key was readable by others; made owner-only", _keyFile.string());
          ::fchmod(fd, 0600);
        }
        do got = ::read(fd, _key.data(), kKeyBytes);
        while (got < 0 && errno == EINTR);
      }
      ::close(fd);
      if (got == static_cast<ssize_t>(kKeyBytes)) {
        RemoveStaleKeyTemporaries();
        return;
      }
      sodium_memzero(_key.data(), _key.size());
      const fs::path aside = AtomicFile::SetAside(_keyFile, "corrupt");
      Log::Error("{}: the save key is damaged; moved to {}. Stores encrypted with it cannot be read", _keyFile.string(),
                 aside.string());
    }
    throw std::runtime_error(_keyFile.string() + ": cannot create the save key");
  } catch (const std::exception& error) {
    randombytes_buf(_key.data(), _key.size());
    _savesOff = error.what();
  }
}

// Under the key's lock, so that a racing first start never loses its temporary to our clean-up.
void EncryptedStore::CreateKey() {
  FileLock lock(_keyFile);
  AtomicFile(_keyFile).RemoveStaleTemporaries();
  Wiped fresh{std::string(kKeyBytes, '\0')};
  randombytes_buf(fresh.bytes.data(), kKeyBytes);
  if (AtomicFile::CreateExclusive(_keyFile, fresh.bytes, 0600)) Log::Info("{}: created a new save key", _keyFile.string());
}

// A first start killed while making the key leaves "save.key.tmp-*" behind; the next start
// clears them when it can take the lock (a read-only folder keeps them, harmlessly).
void EncryptedStore::RemoveStaleKeyTemporaries() const {
  try {
    FileLock lock(_keyFile);
    AtomicFile(_keyFile).RemoveStaleTemporaries();
  } catch (const std::exception&) {
  }
}

void EncryptedStore::TurnSavesOff(std::string why) {
  if (_savesOff.empty()) _savesOff = std::move(why);
}

EncryptedStore::ReadResult EncryptedStore::ReadAndVerify(const fs::path& file, Table& table) {
  std::optional<Refusal> refusal;
  Wiped plain;
  Table parsed;
  try {
    std::optional<std::string> bytes = AtomicFile::Read(file, kMaxStoreBytes);
    if (!bytes) return ReadResult::Absent;
    refusal = Open(*bytes, _key.data(), plain.bytes);
    if (!refusal && !Parse(plain.bytes, parsed)) refusal = Refusal{"authentic but its table is malformed", "corrupt"};
  } catch (const std::exception& error) {
    // Not a regular file, too large to be a store, unreadable: refused like a damaged one.
    refusal = Refusal{error.what(), "corrupt"};
  }
  if (!refusal) {
    table = std::move(parsed);
    return ReadResult::Valid;
  }
  if (!_savesOff.empty()) {
    Log::Error("{}: save store refused: {}; left as it is, since nothing is written now", file.string(), refusal->reason);
    return ReadResult::Unreadable;
  }
  try {
    const fs::path aside = AtomicFile::SetAside(file, refusal->tag);
    Log::Error("{}: save store refused: {}; moved to {}", file.string(), refusal->reason, aside.string());
  } catch (const std::exception& error) {
    // Writing over a store that could not be moved aside would lose it.
    Log::Error("{}: save store refused: {}; left as it is", file.string(), refusal->reason);
    TurnSavesOff(error.what());
  }
  return ReadResult::Unreadable;
}

void EncryptedStore::Load() {
  // Another process may be replacing or setting aside the same files. Without the lock (the
  // folder cannot be written) the files are read as they are.
  std::optional<FileLock> lock;
  try {
    lock.emplace(_file);
  } catch (const std::exception& error) {
    TurnSavesOff(error.what());
  }
  const ReadResult primary = ReadAndVerify(_file, _values);
  if (primary == ReadResult::Valid) {
    _origin = Origin::Primary;
    return;
  }
  const fs::path backup = AtomicFile(_file, true).BackupPath();
  const ReadResult second = ReadAndVerify(backup, _values);
  if (second == ReadResult::Valid) {
    _origin = Origin::Backup;
    Log::Warn("{}: save store restored from its backup {}", _file.string(), backup.string());
  } else if (primary == ReadResult::Absent && second == ReadResult::Absent) {
    _origin = Origin::Fresh;
  } else {
    _origin = Origin::Defaults;
    Log::Error("{}: no readable save store or backup; starting empty", _file.string());
  }
}

template <class T> T EncryptedStore::Get(const std::string& key) const {
  const auto it = _values.find(key);
  if (it == _values.end()) return T{};
  if (const T* value = std::get_if<T>(&it->second)) return *value;
  Log::WarnOnce("store-type:" + key, std::string("save store: \"") + key + "\" holds " + TypeName(it->second.index()) +
                                         ", read as " + TypeName(Value(T{}).index()) + "; reading 0");
  return T{};
}

int EncryptedStore::GetInt(const std::string& key) const { return Get<std::int32_t>(key); }
float EncryptedStore::GetFloat(const std::string& key) const { return Get<float>(key); }
bool EncryptedStore::HasKey(const std::string& key) const { return _values.contains(key); }

bool EncryptedStore::SetInt(const std::string& key, int value) { return Set(key, static_cast<std::int32_t>(value)); }
bool EncryptedStore::SetFloat(const std::string& key, float value) { return Set(key, value); }

bool EncryptedStore::Set(const std::string& key, Value value) {
  if (!ValidKey(key)) return false;
  _values.insert_or_assign(key, value);
  _pending.insert_or_assign(key, value);
  return Commit();
}

bool EncryptedStore::DeleteAll() {
  _values.clear();
  _pending.clear();
  _pendingClear = true;
  return Commit();
}

// A read-modify-write under the store's lock: what another process committed since this one
// last looked is kept, and this process's pending changes go on top. When the file on disk
// is unreadable (and now set aside) this process's own view is the best base there is.
bool EncryptedStore::Commit() {
  if (!_savesOff.empty()) return false;
  try {
    FileLock lock(_file);
    Table base;
    if (ReadAndVerify(_file, base) != ReadResult::Valid) base = _values;
    if (!_savesOff.empty()) return false;  // the file on disk could not be moved aside
    if (_pendingClear) base.clear();
    for (const auto& [key, value] : _pending) base.insert_or_assign(key, value);
    Wiped plain{Serialize(base)};
    AtomicFile(_file, true, 0600).Write(Seal(plain.bytes, _key.data()), lock);
    _values = std::move(base);
    _pending.clear();
    _pendingClear = false;
    return true;
  } catch (const std::exception& error) {
    Log::Error("save store: cannot commit: {}", error.what());
    return false;
  }
}

}  // namespace engine
