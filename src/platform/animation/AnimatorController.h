// AnimatorController: the authored animation graph shared by every animator that uses it —
// parameters, layers with their bone masks, states (one clip, a clip slot, or a 1D blend),
// transitions with their conditions, and the state hooks. Read-only once loaded; format in
// docs/animation.md.
#pragma once

#include "platform/animation/AnimationBones.h"

#include <nlohmann/json.hpp>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AnimationClip;
class StateHook;

class AnimatorController {
public:
  enum class ParameterType {
    Float,
    Bool,
    Trigger,  // a bool that the transition using it clears
  };
  struct Parameter {
    std::string name;
    ParameterType type = ParameterType::Float;
    float defaultFloat = 0;
    bool defaultBool = false;
  };

  enum class ConditionMode {
    Greater,  // float parameter above the threshold
    Less,     // float parameter below the threshold
    True,     // bool parameter set
    False,    // bool parameter clear
    Trigger,  // trigger parameter set (and consumed when the transition is taken)
  };
  struct Condition {
    int parameter = -1;
    ConditionMode mode = ConditionMode::True;
    float threshold = 0;
  };

  // One clip of a state: a fixed clip, a slot the animator's overrides fill, or both (the
  // clip is what plays while the slot has no override).
  struct Motion {
    std::shared_ptr<const AnimationClip> clip;
    int slot = -1;             // index into Slots(), or -1
    float threshold = 0;       // position on the blend parameter (blend states)
    float speed = 1;           // constant factor; negative plays the clip backwards
    int speedParameter = -1;   // float parameter multiplying the speed, or -1
    int mirrorParameter = -1;  // bool parameter mirroring this motion, or -1
  };

  struct HookDescription {
    std::string type;       // registered hook type name
    nlohmann::json fields;  // its authored fields ("type" removed)
    std::string where;      // for messages: file and field
  };

  struct State {
    std::string name;
    std::vector<Motion> motions;  // one, or several sorted by threshold for a blend
    int blendParameter = -1;      // float parameter of a 1D blend, or -1
    float speed = 1;              // constant playback factor (>= 0)
    int speedParameter = -1;      // float parameter multiplying the speed, or -1
    int mirrorParameter = -1;     // bool parameter mirroring the state, or -1
    int loop = -1;                // -1 as the clip says, 0 never, 1 always
    std::vector<HookDescription> hooks;
    std::vector<int> transitions;  // indices into the layer's Transitions(), in authored order
  };

  static constexpr int kAnyState = -1;
  static constexpr int kMaxBlendMotions = 8;
  struct Transition {
    int from = kAnyState;  // state index, or kAnyState
    int to = 0;
    std::vector<Condition> conditions;  // all must hold
    bool hasExitTime = false;
    float exitTime = 1;                 // normalized time of the source state
    float duration = 0;                 // cross-fade, seconds
    bool canTransitionToSelf = true;    // Any State only: may restart the state it leads to
  };

  struct Layer {
    std::string name;
    float weight = 1;                                // default weight (layer 0 is always 1)
    std::array<bool, AnimationBones::kCount> mask{}; // bones the layer drives
    int defaultState = 0;
    std::vector<State> states;
    std::vector<Transition> transitions;             // from states and from Any State
    std::vector<int> anyStateTransitions;            // indices of the Any State ones, in order
  };

  // Finds a clip by resource path; throws std::runtime_error when there is none.
  using ClipLoader = std::function<std::shared_ptr<const AnimationClip>(const std::string&)>;

  // A controller from its authored JSON. `where` names the file in messages. Hook types and
  // their fields are checked here (so a bad controller is refused at load, not on first use).
  // Throws std::runtime_error naming the file and the field.
  static std::shared_ptr<AnimatorController> FromJson(const nlohmann::json& json, const std::string& where,
                                                      const ClipLoader& loadClip);

  const std::vector<Parameter>& Parameters() const { return _parameters; }
  int FindParameter(std::string_view name) const;
  const std::vector<Layer>& Layers() const { return _layers; }
  int FindState(int layer, std::string_view name) const;
  // Names of every placeholder slot the states use ("Idle", "Attack"), in first-use order.
  const std::vector<std::string>& Slots() const { return _slots; }
  int FindSlot(std::string_view name) const;

  // A new hook as described, its fields read. Throws std::runtime_error naming the file.
  static std::unique_ptr<StateHook> MakeHook(const HookDescription& description);

private:
  std::vector<Parameter> _parameters;
  std::vector<Layer> _layers;
  std::vector<std::string> _slots;

  friend class ControllerReader;
};

}  // namespace engine
