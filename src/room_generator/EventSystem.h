// EventSystem: the editing hub that forwards room commands (generate, grid size, a storey's
// seeds, counts, height and offset) to whoever subscribed, usually a RoomGenerator. The editor
// owns one and provides it through Runtime::Provide<EventSystem>().
#pragma once

#include "platform/core/Math.h"

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace game {

class EventSystem {
public:
  template <class... Args> using Subscribers = std::vector<std::pair<int, std::function<void(Args...)>>>;

  // Each calls its subscribers in subscription order with the same arguments; with none it
  // does nothing.
  void Generate() { Call(_onGenerate); }
  void SetGridSize(int x, int z) { Call(_onSetGridSize, x, z); }
  void SetRoomSeed(int levelNumber, int seed) { Call(_onSetRoomSeed, levelNumber, seed); }
  void SetDecorSeed(int levelNumber, int seed) { Call(_onSetDecorSeed, levelNumber, seed); }
  void SetCharacterSeed(int levelNumber, int seed) { Call(_onSetCharacterSeed, levelNumber, seed); }
  void SetDoorCount(int levelNumber, int count) { Call(_onSetDoorCount, levelNumber, count); }
  void SetWindowCount(int levelNumber, int count) { Call(_onSetWindowCount, levelNumber, count); }
  void SetLevelHeight(int levelNumber, int height) { Call(_onSetLevelHeight, levelNumber, height); }
  void SetLevelOffset(int levelNumber, const engine::Vec3& offset) { Call(_onSetLevelOffset, levelNumber, offset); }

  // A subscriber id for adding to the lists below and for Unsubscribe.
  int NewSubscriber() { return ++_lastId; }
  // Drops every entry of the subscriber from all lists.
  void Unsubscribe(int id);
  // Expires when the hub is gone, so a subscriber that outlives it knows not to unsubscribe.
  std::weak_ptr<const int> Liveness() const { return _alive; }

  Subscribers<> _onGenerate;
  Subscribers<int, int> _onSetGridSize;
  Subscribers<int, int> _onSetRoomSeed;
  Subscribers<int, int> _onSetDecorSeed;
  Subscribers<int, int> _onSetCharacterSeed;
  Subscribers<int, int> _onSetDoorCount;
  Subscribers<int, int> _onSetWindowCount;
  Subscribers<int, int> _onSetLevelHeight;
  Subscribers<int, engine::Vec3> _onSetLevelOffset;

private:
  template <class List, class... Args> static void Call(const List& list, Args&&... args) {
    const List copy = list;  // a subscriber may unsubscribe while being called
    for (const auto& entry : copy) entry.second(args...);
  }
  int _lastId = 0;
  std::shared_ptr<const int> _alive = std::make_shared<const int>(0);
};

}  // namespace game
