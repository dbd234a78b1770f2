/*
 * Copies the values of the encrypted store and the preferences into two JSON objects and returns
 * them as one indented text.
 */
#include "platform/prefs/SaveDump.h"

#include "platform/prefs/EncryptedStore.h"
#include "platform/prefs/PlainPreferences.h"

#include <nlohmann/json.hpp>

namespace engine {

namespace {

template <class Table> nlohmann::json ToJson(const Table& table) {
  // Starts as an object so that an empty table prints as {} and not null.
  nlohmann::json object = nlohmann::json::object();
  for (const auto& [key, value] : table)
    std::visit([&, &key = key](const auto& v) { object[key] = v; }, value);
  return object;
}

}  // namespace

std::string DumpSavedData(const EncryptedStore& store, const PlainPreferences& preferences) {
  const nlohmann::json root = {{"store", ToJson(store.Values())}, {"preferences", ToJson(preferences.Values())}};
  return root.dump(2) + "\n";
}

}  // namespace engine
