// AnimatorLink: the fighter's side of its animated body's animator — the named float, bool and
// trigger parameters, the layer weights and the override slots ("Idle", "Walk", "Attack", ...)
// the fighter writes. It keeps every value it was given, so the fighter's code and its tests
// read back exactly what was written; forwarding each write to the engine's Animator component
// on the body is the one place that changes when that component is in (docs/fighter.md).
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {
class Object;
}

namespace game {

class AnimatorLink {
public:
  // Clips chosen for the controller's placeholder slots, on top of the shared controller.
  struct Overrides {
    std::vector<std::pair<std::string, std::string>> _clips;  // slot name -> clip resource path
    void Set(std::string_view slot, const std::string& clip);
    // The clip in the slot, or "" when the slot has no override.
    const std::string& Get(std::string_view slot) const;
  };

  // Binds to the animated body (the first object of the fighter's tree that carries the
  // animator). Null unbinds.
  void Bind(engine::Object* body) { _body = body; }
  engine::Object* Body() const { return _body; }
  bool IsBound() const { return _body != nullptr; }

  void SetFloat(std::string_view name, float value);
  // Moves the float toward `target` as a critically damped follower with `dampTime` seconds of
  // smoothing over `deltaTime`, the way a locomotion blend eases in and out.
  void SetFloat(std::string_view name, float target, float dampTime, float deltaTime);
  float GetFloat(std::string_view name) const;  // 0 when never written
  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;    // false when never written
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  bool IsTriggerSet(std::string_view name) const;
  void SetLayerWeight(int layer, float weight);
  float GetLayerWeight(int layer) const;        // layer 0 weighs 1, the others 0 until written

  // A new override set on top of the animator's controller, made the animator's own; the
  // previous set's clips are carried over, as a fresh override of the current controller shows
  // the clips it already plays.
  std::shared_ptr<Overrides> CreateOverrideController();
  const std::shared_ptr<Overrides>& OverrideController() const { return _overrides; }

private:
  template <class V> struct Named {
    std::string name;
    V value;
  };
  template <class V> static V* FindNamed(std::vector<Named<V>>& list, std::string_view name);
  template <class V> static const V* FindNamed(const std::vector<Named<V>>& list, std::string_view name);

  engine::Object* _body = nullptr;          // the animated body; owned by the fighter's tree
  std::vector<Named<float>> _floats;        // in first-write order
  std::vector<Named<float>> _floatSpeeds;   // damping state of damped floats
  std::vector<Named<bool>> _bools;
  std::vector<Named<bool>> _triggers;       // set until reset (or consumed by the animator)
  std::vector<float> _layerWeights{1.0f};   // by layer index
  std::shared_ptr<Overrides> _overrides;    // the animator's current override set
};

}  // namespace game
