// SaveDefaults: the values a first start writes into the saved-progress store (music, sound and
// haptics on), so that every later reader finds them.
#pragma once

namespace game {

class SaveDefaults {
public:
  // Through DataFunctions: "So", "Mu" and "Ha" are set to 1 where absent; a value the player
  // chose (music off: "Mu" = 0) is kept. Every other key comes into being at its first write.
  // Returns false when a write could not be committed (logged by the store).
  static bool WriteWhereAbsent();
};

}  // namespace game
