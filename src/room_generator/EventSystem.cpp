// The room editing hub's subscriber bookkeeping.
#include "room_generator/EventSystem.h"

#include <algorithm>

namespace game {

namespace {
// remove_if keeps the remaining entries in their order, so the other subscribers are still called
// in subscription order.
template <class List> void Drop(List& list, int id) {
  list.erase(std::remove_if(list.begin(), list.end(), [id](const auto& e) { return e.first == id; }), list.end());
}
}  // namespace

// Each list of the hub needs its line here, or a departed subscriber's callback would still be
// called.
void EventSystem::Unsubscribe(int id) {
  Drop(_onGenerate, id);
  Drop(_onSetGridSize, id);
  Drop(_onSetRoomSeed, id);
  Drop(_onSetDecorSeed, id);
  Drop(_onSetCharacterSeed, id);
  Drop(_onSetDoorCount, id);
  Drop(_onSetWindowCount, id);
  Drop(_onSetLevelHeight, id);
  Drop(_onSetLevelOffset, id);
}

}  // namespace game
