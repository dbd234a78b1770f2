// SaveDump: everything the game keeps between runs as one JSON object, for --print-save
// (players' support, tests): {"store": {key: value, ...}, "preferences": {key: value, ...}}.
#pragma once

#include <string>

namespace engine {

class EncryptedStore;
class PlainPreferences;

// Integers print as JSON integers, floats with a fraction, texts as strings; keys in key order.
std::string DumpSavedData(const EncryptedStore& store, const PlainPreferences& preferences);

}  // namespace engine
