// DataFunctions: hands keys and values unchanged to the bound encrypted store.
#include "config/DataFunctions.h"

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/prefs/EncryptedStore.h"

#include <string>

namespace game {

void DataFunctions::Bind(engine::EncryptedStore* store) { _store = store; }

void DataFunctions::Bind(const engine::Runtime& runtime) {
  // The result replaces any earlier binding even when it is null, so a runtime without the service
  // also unbinds a store bound before.
  _store = runtime.Service<engine::EncryptedStore>();
  if (_store == nullptr) engine::Log::Warn("DataFunctions: the runtime provides no EncryptedStore; saves are off");
}

engine::EncryptedStore* DataFunctions::Store() {
  if (_store == nullptr)
    engine::Log::WarnOnce("DataFunctions.Unbound",
                          "DataFunctions used before a save store was bound: reads give 0 and nothing is saved");
  return _store;
}

// The value's type picks the overload: 1 is kept as an int and 1.0f as a float, and it must be
// read back with the getter of that type. Without a store the && stops before the call and the
// result is false.
bool DataFunctions::SaveData(std::string_view key, int value) {
  engine::EncryptedStore* store = Store();
  return store != nullptr && store->SetInt(std::string(key), value);
}

bool DataFunctions::SaveData(std::string_view key, float value) {
  engine::EncryptedStore* store = Store();
  return store != nullptr && store->SetFloat(std::string(key), value);
}

int DataFunctions::GetIntData(std::string_view key) {
  const engine::EncryptedStore* store = Store();
  return store == nullptr ? 0 : store->GetInt(std::string(key));
}

float DataFunctions::GetFloatData(std::string_view key) {
  const engine::EncryptedStore* store = Store();
  return store == nullptr ? 0.0f : store->GetFloat(std::string(key));
}

// False also covers the unbound case, so a caller can't tell a missing key from a missing store by
// this alone.
bool DataFunctions::HasData(std::string_view key) {
  const engine::EncryptedStore* store = Store();
  return store != nullptr && store->HasKey(std::string(key));
}

bool DataFunctions::DeleteAll() {
  engine::EncryptedStore* store = Store();
  return store != nullptr && store->DeleteAll();
}

}  // namespace game
