// EncryptedStore: the encrypted key-value store under the game's saved progress. Integer and
// float values under text keys, every change committed to disk before the call returns.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string_view>
#include <string>
#include <variant>

namespace engine {

class DataPaths;

class EncryptedStore {
public:
  static constexpr std::uint16_t kFormatVersion = 1;  // written into every store; newer ones are refused

  // How the constructor found the store.
  enum class Origin {
    Fresh,     // no store yet: a first start
    Primary,   // the store file itself
    Backup,    // the store was unreadable (and set aside); its backup was used
    Defaults,  // store and backup were both unreadable (and set aside): empty
  };

  // "<data dir>/save.dat" with the key "<config dir>/save.key"; creates the directories.
  explicit EncryptedStore(const DataPaths& paths);
  // Loads the key (creating it, owner-only, on the first start) and the store. A store that is
  // damaged, tampered with, encrypted with another key or of a newer format is reported in the
  // log with its path and renamed aside (never overwritten); then the backup is tried, then
  // the store starts empty.
  //
  // When the files cannot be written (a read-only folder, a full disk, a file-size limit, a
  // save file that is not a regular file and cannot be moved aside), the store still reads
  // what it can and the game plays on with its progress in memory: SavesOff() then says why,
  // and commits write nothing (they return false without logging again). Nothing on disk is
  // touched in that state, so a store that could not be read is never replaced.
  EncryptedStore(std::filesystem::path storeFile, std::filesystem::path keyFile);
  ~EncryptedStore();
  EncryptedStore(const EncryptedStore&) = delete;
  EncryptedStore& operator=(const EncryptedStore&) = delete;

  // 0 when the key is absent (or holds the other type, which is reported once in the log).
  int GetInt(const std::string& key) const;
  float GetFloat(const std::string& key) const;
  bool HasKey(const std::string& key) const;

  // Each call commits the whole store before returning: it re-reads the file under its lock so
  // that changes another process committed in between are kept, applies the change and writes
  // atomically with the previous store as backup. Returns false (after logging) when the
  // change could not be committed; it is then kept in memory and retried with the next commit.
  // An empty key, or one longer than kMaxKeyBytes, is refused with a warning.
  bool SetInt(const std::string& key, int value);
  bool SetFloat(const std::string& key, float value);
  bool DeleteAll();

  // Every key with its value, as the game reads them (for --print-save and support tools).
  using Value = std::variant<std::int32_t, float>;
  const std::map<std::string, Value>& Values() const { return _values; }

  Origin LoadedFrom() const { return _origin; }
  // Empty while changes are committed to disk; otherwise why progress is not being saved.
  const std::string& SavesOff() const { return _savesOff; }
  // Stops writing for good (the game found its data folder unusable elsewhere).
  void TurnSavesOff(std::string why);
  const std::filesystem::path& Path() const { return _file; }
  const std::filesystem::path& KeyPath() const { return _keyFile; }

  static constexpr std::size_t kMaxKeyBytes = 1024;

  using Table = std::map<std::string, Value>;
  using Key = std::array<unsigned char, 32>;
  // The file format on its own, for tests and the fuzz target. Decode authenticates the whole
  // file (its header included) before it trusts the version or parses the table: on success
  // `why` is empty; otherwise it says what is wrong, and `newer` is set only for an authentic
  // store of a newer format.
  struct Decoded {
    Table values;
    std::string why;
    bool newer = false;
  };
  static Decoded Decode(std::string_view file, const Key& key);
  static std::string Encode(const Table& values, const Key& key, std::uint16_t version = kFormatVersion);
  // Seals any bytes as a store's table, so that the fuzz target reaches the table reader
  // behind the authentication.
  static std::string EncodeTableBytes(std::string_view table, const Key& key);

private:
  enum class ReadResult { Absent, Valid, Unreadable };

  void LoadKey();
  void CreateKey();
  void Load();
  ReadResult ReadAndVerify(const std::filesystem::path& file, Table& table);
  void RemoveStaleKeyTemporaries() const;
  bool Set(const std::string& key, Value value);
  bool Commit();
  template <class T> T Get(const std::string& key) const;

  std::filesystem::path _file;               // save.dat
  std::filesystem::path _keyFile;            // save.key
  Key _key{};                                // wiped on destruction
  Table _values;                             // what the game reads: committed plus pending
  Table _pending;                            // changes not yet committed (a failed write)
  bool _pendingClear = false;                // a DeleteAll not yet committed
  Origin _origin = Origin::Fresh;
  std::string _savesOff;                     // why nothing is written, empty while saving
};

}  // namespace engine
