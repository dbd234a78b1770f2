// The save store's file reader. The first byte picks what the rest is: a whole store file
// (headers, truncations, forgeries), or a table sealed with the right key, which reaches the
// table reader behind the authentication.
#include "fuzz/FuzzTarget.h"

#include "platform/prefs/EncryptedStore.h"

CITRUS_FUZZ_TARGET(Store) {
  if (size == 0) return 0;
  engine::EncryptedStore::Key key{};
  for (std::size_t i = 0; i < key.size(); ++i) key[i] = static_cast<unsigned char>(i * 7 + 1);
  const std::string_view rest = citrus_fuzz::Text(data + 1, size - 1);
  if (data[0] & 1)
    engine::EncryptedStore::Decode(engine::EncryptedStore::EncodeTableBytes(rest, key), key);
  else
    engine::EncryptedStore::Decode(rest, key);
  return 0;
}
