// DataFunctions: the game's only door to the encrypted saved-progress store — integer and float
// values under text keys, read back unchanged in this run and after a restart.
#pragma once

#include <string_view>

namespace engine {
class EncryptedStore;
class Runtime;
}  // namespace engine

namespace game {

// Game code calls these like free functions (DataFunctions::GetIntData(Config::PP_Orange_Count)).
// They work on the store the app owns, bound once at start-up with Bind(runtime) (or a test's
// scratch store with Bind(&store)); the binding is the only thing held here, the values live in
// the store. Every save is committed to disk before it returns (see docs/saves.md).
//
// Before a store is bound (or after Bind(nullptr)) reads yield 0 / false and saves do nothing
// and return false; the first such call is reported in the log.
class DataFunctions {
public:
  DataFunctions() = default;  // never needed: every operation is class-level

  // Points every operation at `store`, which must outlive the binding; null unbinds.
  static void Bind(engine::EncryptedStore* store);
  // Binds the EncryptedStore service of `runtime` (the app provides it); warns when there is none.
  static void Bind(const engine::Runtime& runtime);
  static engine::EncryptedStore* Bound() { return _store; }

  // Stores `value` under `key`, replacing any earlier value of either type. Returns whether the
  // change reached the disk; when it did not (logged) the value is still read back in this run
  // and goes out with the next save that succeeds.
  static bool SaveData(std::string_view key, int value);
  static bool SaveData(std::string_view key, float value);
  // The value under `key`; 0 when the key is absent (or holds the other type, logged once).
  static int GetIntData(std::string_view key);
  static float GetFloatData(std::string_view key);
  // Tells an absent key from one holding 0.
  static bool HasData(std::string_view key);
  // Removes every key of the store, committed like a save.
  static bool DeleteAll();

private:
  static engine::EncryptedStore* Store();  // the bound store, or null after reporting it

  static inline engine::EncryptedStore* _store = nullptr;  // the app's store; not owned
};

}  // namespace game
