// EventList: a list of listeners without arguments that scene objects subscribe to and the
// owner invokes, in the order they subscribed. A listener may remove itself (or others) while
// the list runs; the change counts from the next Invoke.
#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace game {

class EventList {
public:
  int AddListener(std::function<void()> listener) {
    _listeners.push_back({_nextId, std::move(listener)});
    return _nextId++;
  }
  void RemoveListener(int id) {
    std::erase_if(_listeners, [id](const Entry& e) { return e.id == id; });
  }
  void RemoveAllListeners() { _listeners.clear(); }
  void Invoke() const {
    const std::vector<Entry> listeners = _listeners;
    for (const Entry& e : listeners) e.listener();
  }
  std::size_t Count() const { return _listeners.size(); }

private:
  struct Entry {
    int id;
    std::function<void()> listener;
  };
  std::vector<Entry> _listeners;
  int _nextId = 1;
};

}  // namespace game
