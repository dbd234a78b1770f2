/*
 * Turns the JSON description of an animator controller into an AnimatorController and answers name
 * lookups on the result. Reading is one pass in a fixed order, parameters, then layers, and inside
 * a layer its states before its transitions, because each later part refers to earlier ones by
 * name and is stored with their indexes. Slots have no section of their own; they are gathered as
 * the motions that use them are read. The first problem throws std::runtime_error, so a caller
 * gets a complete controller or none. Hooks are kept as descriptions, from which MakeHook builds
 * an instance on each call.
 */
#include "platform/animation/AnimatorController.h"

#include "platform/animation/AnimationClip.h"
#include "platform/animation/StateHookRegistry.h"
#include "platform/resources/JsonFieldReader.h"
#include "platform/resources/JsonValues.h"

#include <algorithm>
#include <stdexcept>

namespace engine {

// Reads one controller file; every error names the file and the field path.
class ControllerReader {
public:
  ControllerReader(std::string where, const AnimatorController::ClipLoader& loadClip)
      : _where(std::move(where)), _loadClip(loadClip) {}

  // Parameters come first whatever their order in the JSON, since blends, speeds and conditions
  // look them up in _controller while the layers are read. A file without parameters is accepted
  // as long as nothing refers to one; a file without layers is not.
  std::shared_ptr<AnimatorController> Read(const nlohmann::json& json) {
    _controller = std::make_shared<AnimatorController>();
    CheckKeys(json, "(controller)", {"parameters", "layers"});
    if (json.contains("parameters")) {
      const auto& list = List(json["parameters"], "parameters");
      for (std::size_t i = 0; i < list.size(); ++i) ReadParameter(list[i], "parameters[" + std::to_string(i) + "]");
    }
    if (!json.contains("layers")) Fail("layers", "missing");
    const auto& layers = List(json["layers"], "layers");
    if (layers.empty()) Fail("layers", "needs at least the base layer");
    for (std::size_t i = 0; i < layers.size(); ++i) ReadLayer(layers[i], "layers[" + std::to_string(i) + "]", i == 0);
    // The move leaves _controller null, so nothing that uses it may run after this; a reader
    // serves one Read at a time.
    return std::move(_controller);
  }

private:
  using Controller = AnimatorController;

  // Being noreturn lets functions such as Get and StateOf end in a call to this without a return
  // value.
  [[noreturn]] void Fail(const std::string& field, const std::string& message) const {
    throw std::runtime_error(_where + ": field \"" + field + "\": " + message);
  }

  // Required fields go through here: at() throws a json exception for an absent key, which becomes
  // "missing", while a conversion error keeps its own message. Both gain the path, for example
  // field "layers[1].weight". Optional fields need a contains() test before the call.
  template <class Convert> auto Get(const nlohmann::json& record, const char* key, const std::string& at, Convert convert) const {
    try {
      return convert(record.at(key));
    } catch (const std::runtime_error& e) {
      Fail(at + "." + key, e.what());
    } catch (const nlohmann::json::exception&) {
      Fail(at + "." + key, "missing");
    }
  }
  std::string String(const nlohmann::json& r, const char* key, const std::string& at) const { return Get(r, key, at, JsonValues::ToString); }
  float Float(const nlohmann::json& r, const char* key, const std::string& at) const { return Get(r, key, at, JsonValues::ToFloat); }
  bool Bool(const nlohmann::json& r, const char* key, const std::string& at) const { return Get(r, key, at, JsonValues::ToBool); }

  // Returns the argument itself, not a copy, so the result is valid only as long as the JSON
  // document is.
  const nlohmann::json& List(const nlohmann::json& value, const std::string& at) const {
    if (!value.is_array()) Fail(at, "expected a list, got " + JsonValues::Describe(value));
    return value;
  }

  // Rejecting unknown keys makes a misspelt optional field an error; otherwise its default would
  // be used silently. Required keys are not checked here, only when they are read. A field added
  // to a record must also be added to the list its caller passes.
  void CheckKeys(const nlohmann::json& record, const std::string& at, std::initializer_list<const char*> allowed) const {
    if (!record.is_object()) Fail(at, "expected an object, got " + JsonValues::Describe(record));
    for (auto it = record.begin(); it != record.end(); ++it)
      if (std::find_if(allowed.begin(), allowed.end(), [&](const char* a) { return it.key() == a; }) == allowed.end())
        Fail(at + "." + it.key(), "unknown field");
  }

  // Gives the index into _parameters, or -1 when the key is absent. Callers that require the
  // parameter test for -1 themselves; a name that is present but unknown or of another kind fails
  // here.
  int ParameterOf(const nlohmann::json& record, const char* key, const std::string& at, Controller::ParameterType type) const {
    if (!record.contains(key)) return -1;
    const std::string name = String(record, key, at);
    const int index = _controller->FindParameter(name);
    if (index < 0) Fail(at + "." + key, "no parameter \"" + name + "\"");
    if (_controller->_parameters[index].type != type)
      Fail(at + "." + key, "parameter \"" + name + "\" has the wrong kind");
    return index;
  }

  void ReadParameter(const nlohmann::json& record, const std::string& at) {
    CheckKeys(record, at, {"name", "type", "default"});
    Controller::Parameter p;
    p.name = String(record, "name", at);
    if (p.name.empty()) Fail(at + ".name", "empty");
    // FindParameter returns the first match, so a second parameter of the same name could never be
    // reached.
    if (_controller->FindParameter(p.name) >= 0) Fail(at + ".name", "parameter \"" + p.name + "\" declared twice");
    const std::string type = String(record, "type", at);
    if (type == "float") {
      p.type = Controller::ParameterType::Float;
      if (record.contains("default")) p.defaultFloat = Float(record, "default", at);
    } else if (type == "bool") {
      p.type = Controller::ParameterType::Bool;
      if (record.contains("default")) p.defaultBool = Bool(record, "default", at);
    } else if (type == "trigger") {
      p.type = Controller::ParameterType::Trigger;
      if (record.contains("default")) Fail(at + ".default", "a trigger starts clear");
    } else {
      Fail(at + ".type", "expected \"float\", \"bool\" or \"trigger\", got \"" + type + "\"");
    }
    _controller->_parameters.push_back(std::move(p));
  }

  // Uses of one slot name share one index across all states and layers, numbered by first
  // appearance: the names A, B, A give 0, 1, 0.
  int Slot(const std::string& name) {
    const int found = _controller->FindSlot(name);
    if (found >= 0) return found;
    _controller->_slots.push_back(name);
    return static_cast<int>(_controller->_slots.size()) - 1;
  }

  // Reads either one entry of a blend or a whole state that plays a single motion. For the latter,
  // inBlend is false and the speed and mirror keys are left alone, because ReadState stores those
  // same keys on the state.
  Controller::Motion ReadMotion(const nlohmann::json& record, const std::string& at, bool inBlend) {
    Controller::Motion m;
    if (record.contains("slot")) {
      const std::string slot = String(record, "slot", at);
      if (slot.empty()) Fail(at + ".slot", "empty");
      m.slot = Slot(slot);
    }
    if (record.contains("clip")) {
      const std::string path = String(record, "clip", at);
      try {
        m.clip = _loadClip(path);
      } catch (const std::runtime_error& e) {
        Fail(at + ".clip", e.what());
      }
    }
    // A record may have both a clip and a slot. With a slot alone the clip stays null, so code
    // that plays the motion has to allow for that. A loader that returns null without throwing is
    // also caught here when there is no slot.
    if (m.slot < 0 && !m.clip) Fail(at, "needs a \"clip\" or a \"slot\"");
    if (inBlend) {
      m.threshold = Float(record, "threshold", at);
      if (record.contains("speed")) m.speed = Float(record, "speed", at);
      m.speedParameter = ParameterOf(record, "speedParameter", at, Controller::ParameterType::Float);
      m.mirrorParameter = ParameterOf(record, "mirrorParameter", at, Controller::ParameterType::Bool);
    }
    return m;
  }

  void ReadState(Controller::Layer& layer, const nlohmann::json& record, const std::string& at) {
    CheckKeys(record, at, {"name", "clip", "slot", "blend", "speed", "speedParameter", "mirrorParameter", "loop", "hooks"});
    Controller::State s;
    s.name = String(record, "name", at);
    // "Any State" is reserved because StateOf takes it as the special source of a transition
    // before it looks at the layer's states.
    if (s.name.empty() || s.name == "Any State") Fail(at + ".name", "not a usable state name");
    // Names need to be unique only within a layer; another layer may use the same one.
    for (const auto& other : layer.states)
      if (other.name == s.name) Fail(at + ".name", "state \"" + s.name + "\" declared twice");
    if (record.contains("blend")) {
      if (record.contains("clip") || record.contains("slot")) Fail(at, "a blend state takes its clips from its motions");
      const auto& blend = record["blend"];
      const std::string bat = at + ".blend";
      CheckKeys(blend, bat, {"parameter", "motions"});
      s.blendParameter = ParameterOf(blend, "parameter", bat, Controller::ParameterType::Float);
      if (s.blendParameter < 0) Fail(bat + ".parameter", "missing");
      if (!blend.contains("motions")) Fail(bat + ".motions", "missing");
      const auto& motions = List(blend["motions"], bat + ".motions");
      if (motions.empty()) Fail(bat + ".motions", "needs at least one motion");
      // Animator::Playback holds its motions in arrays of fixed size, so this limit and
      // Animator::kMaxMotions have to agree.
      if (motions.size() > static_cast<std::size_t>(Controller::kMaxBlendMotions))
        Fail(bat + ".motions", "at most " + std::to_string(Controller::kMaxBlendMotions) + " motions");
      for (std::size_t i = 0; i < motions.size(); ++i) {
        const std::string mat = bat + ".motions[" + std::to_string(i) + "]";
        CheckKeys(motions[i], mat, {"threshold", "clip", "slot", "speed", "speedParameter", "mirrorParameter"});
        s.motions.push_back(ReadMotion(motions[i], mat, true));
      }
      // Orders the motions by threshold whatever their order in the file: 1, 0, 0.5 becomes 0,
      // 0.5, 1. Equal thresholds keep their file order. Sorting after the loop keeps the indexes
      // in error messages those of the file.
      std::stable_sort(s.motions.begin(), s.motions.end(),
                       [](const Controller::Motion& a, const Controller::Motion& b) { return a.threshold < b.threshold; });
    } else {
      // A plain state becomes a list of one motion, so every state has at least one and
      // blendParameter is set only for blends.
      s.motions.push_back(ReadMotion(record, at, false));
    }
    if (record.contains("speed")) {
      s.speed = Float(record, "speed", at);
      if (s.speed < 0) Fail(at + ".speed", "must not be negative");
    }
    s.speedParameter = ParameterOf(record, "speedParameter", at, Controller::ParameterType::Float);
    s.mirrorParameter = ParameterOf(record, "mirrorParameter", at, Controller::ParameterType::Bool);
    // Stored as a number, not a bool; without the key the field keeps its default.
    if (record.contains("loop")) s.loop = Bool(record, "loop", at) ? 1 : 0;
    if (record.contains("hooks")) {
      const auto& hooks = List(record["hooks"], at + ".hooks");
      for (std::size_t i = 0; i < hooks.size(); ++i) {
        const std::string hat = at + ".hooks[" + std::to_string(i) + "]";
        if (!hooks[i].is_object()) Fail(hat, "expected an object");
        Controller::HookDescription hook;
        hook.type = String(hooks[i], "type", hat);
        // The type selects the hook class, and what remains after erasing it are the fields handed
        // to the hook itself.
        hook.fields = hooks[i];
        hook.fields.erase("type");
        hook.where = _where + ": field \"" + hat + "\"";
        // Hook types must be registered before a controller that names them is loaded.
        if (!StateHookRegistry::Instance().Has(hook.type)) Fail(hat + ".type", "unknown state hook type \"" + hook.type + "\"");
        Controller::MakeHook(hook);  // checks the fields now rather than on first use
        s.hooks.push_back(std::move(hook));
      }
    }
    layer.states.push_back(std::move(s));
  }

  // Gives an index into layer.states, so the layer's states must all have been read. Only "from"
  // allows Any State; as a target or default state the name fails like any unknown one.
  int StateOf(const Controller::Layer& layer, const nlohmann::json& record, const char* key, const std::string& at, bool allowAny) const {
    const std::string name = String(record, key, at);
    if (allowAny && name == "Any State") return Controller::kAnyState;
    for (std::size_t i = 0; i < layer.states.size(); ++i)
      if (layer.states[i].name == name) return static_cast<int>(i);
    Fail(at + "." + key, "no state \"" + name + "\" in this layer");
  }

  // The mode decides which kind of parameter the condition may test: greater and less need a
  // float, true and false a bool, trigger a trigger. The type starts as Float, so only the other
  // modes change it.
  Controller::Condition ReadCondition(const nlohmann::json& record, const std::string& at) const {
    CheckKeys(record, at, {"parameter", "mode", "threshold"});
    Controller::Condition c;
    const std::string mode = String(record, "mode", at);
    Controller::ParameterType type = Controller::ParameterType::Float;
    if (mode == "greater") c.mode = Controller::ConditionMode::Greater;
    else if (mode == "less") c.mode = Controller::ConditionMode::Less;
    else if (mode == "true") c.mode = Controller::ConditionMode::True, type = Controller::ParameterType::Bool;
    else if (mode == "false") c.mode = Controller::ConditionMode::False, type = Controller::ParameterType::Bool;
    else if (mode == "trigger") c.mode = Controller::ConditionMode::Trigger, type = Controller::ParameterType::Trigger;
    else Fail(at + ".mode", "expected greater, less, true, false or trigger, got \"" + mode + "\"");
    c.parameter = ParameterOf(record, "parameter", at, type);
    if (c.parameter < 0) Fail(at + ".parameter", "missing");
    const bool needsThreshold = type == Controller::ParameterType::Float;
    if (needsThreshold) c.threshold = Float(record, "threshold", at);
    else if (record.contains("threshold")) Fail(at + ".threshold", "only float conditions take a threshold");
    return c;
  }

  void ReadTransition(Controller::Layer& layer, const nlohmann::json& record, const std::string& at) {
    CheckKeys(record, at, {"from", "to", "conditions", "exitTime", "duration", "canTransitionToSelf"});
    Controller::Transition t;
    t.from = StateOf(layer, record, "from", at, true);
    t.to = StateOf(layer, record, "to", at, false);
    if (record.contains("conditions")) {
      const auto& list = List(record["conditions"], at + ".conditions");
      for (std::size_t i = 0; i < list.size(); ++i)
        t.conditions.push_back(ReadCondition(list[i], at + ".conditions[" + std::to_string(i) + "]"));
    }
    if (record.contains("exitTime")) {
      t.hasExitTime = true;
      t.exitTime = Float(record, "exitTime", at);
      if (t.exitTime < 0) Fail(at + ".exitTime", "must not be negative");
    }
    if (record.contains("duration")) {
      t.duration = Float(record, "duration", at);
      if (t.duration < 0) Fail(at + ".duration", "must not be negative");
    }
    if (record.contains("canTransitionToSelf")) {
      if (t.from != Controller::kAnyState) Fail(at + ".canTransitionToSelf", "only for transitions from Any State");
      t.canTransitionToSelf = Bool(record, "canTransitionToSelf", at);
    }
    // An exit time alone is enough for a transition from a named state, but not from Any State:
    // exitTime 0.9 without conditions is accepted from the former and refused from the latter.
    if (t.conditions.empty() && (!t.hasExitTime || t.from == Controller::kAnyState))
      Fail(at, "would be taken every frame: give it conditions" + std::string(t.from == Controller::kAnyState ? "" : " or an exit time"));
    // The index is taken before the push, so it is the position the transition is about to get.
    // The lists hold indexes because pointers would dangle when the vector grows, and they keep
    // file order. Any State must be split off first, as it is no index into states.
    const int index = static_cast<int>(layer.transitions.size());
    if (t.from == Controller::kAnyState) layer.anyStateTransitions.push_back(index);
    else layer.states[t.from].transitions.push_back(index);
    layer.transitions.push_back(std::move(t));
  }

  void ReadLayer(const nlohmann::json& record, const std::string& at, bool base) {
    CheckKeys(record, at, {"name", "weight", "mask", "defaultState", "states", "transitions"});
    Controller::Layer layer;
    layer.name = record.contains("name") ? String(record, "name", at) : at;
    // The base layer is fixed at 1. Others are clamped to 0..1, so 1.5 becomes 1, and start at 0
    // when no weight is given, which leaves them without effect until one is set.
    layer.weight = base ? 1 : (record.contains("weight") ? Clamp(Float(record, "weight", at)) : 0);
    if (base && record.contains("weight") && Float(record, "weight", at) != 1) Fail(at + ".weight", "the base layer always weighs 1");
    // Without a mask the layer covers every bone. With one it starts from none and adds those
    // listed, so an empty list covers no bone.
    layer.mask.fill(!record.contains("mask"));
    if (record.contains("mask")) {
      const auto& list = List(record["mask"], at + ".mask");
      for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string bat = at + ".mask[" + std::to_string(i) + "]";
        std::string name;
        // List entries have no key for Get to look up, so the conversion error is given its path
        // here.
        try {
          name = JsonValues::ToString(list[i]);
        } catch (const std::runtime_error& e) {
          Fail(bat, e.what());
        }
        const int bone = AnimationBones::Find(name);
        if (bone < 0) Fail(bat, "\"" + name + "\" is not an animated bone");
        layer.mask[bone] = true;
      }
    }
    if (!record.contains("states")) Fail(at + ".states", "missing");
    const auto& states = List(record["states"], at + ".states");
    if (states.empty()) Fail(at + ".states", "needs at least one state");
    // Has to finish before defaultState and the transitions are read, since both resolve state
    // names to indexes.
    for (std::size_t i = 0; i < states.size(); ++i) ReadState(layer, states[i], at + ".states[" + std::to_string(i) + "]");
    // Without the key the first state in the file is the default.
    layer.defaultState = record.contains("defaultState") ? StateOf(layer, record, "defaultState", at, false) : 0;
    if (record.contains("transitions")) {
      const auto& list = List(record["transitions"], at + ".transitions");
      for (std::size_t i = 0; i < list.size(); ++i) ReadTransition(layer, list[i], at + ".transitions[" + std::to_string(i) + "]");
    }
    _controller->_layers.push_back(std::move(layer));
  }

  static float Clamp(float w) { return Clamp01(w); }

  std::string _where;
  // A reference, so the loader must outlive the reader. FromJson ensures this by using the reader
  // within a single expression.
  const AnimatorController::ClipLoader& _loadClip;
  std::shared_ptr<AnimatorController> _controller;
};

// Throws std::runtime_error with `where` at the front of the message, so pass something that
// identifies the source, such as its path.
std::shared_ptr<AnimatorController> AnimatorController::FromJson(const nlohmann::json& json, const std::string& where,
                                                                 const ClipLoader& loadClip) {
  return ControllerReader(where, loadClip).Read(json);
}

// Compares names exactly, one by one, and returns -1 when none matches. The reader also calls it
// while the list is still growing, and then it sees only the parameters read so far.
int AnimatorController::FindParameter(std::string_view name) const {
  for (std::size_t i = 0; i < _parameters.size(); ++i)
    if (_parameters[i].name == name) return static_cast<int>(i);
  return -1;
}

// A layer out of range gives -1, the same as an unknown name, so callers need one test for both.
int AnimatorController::FindState(int layer, std::string_view name) const {
  if (layer < 0 || layer >= static_cast<int>(_layers.size())) return -1;
  const auto& states = _layers[layer].states;
  for (std::size_t i = 0; i < states.size(); ++i)
    if (states[i].name == name) return static_cast<int>(i);
  return -1;
}

int AnimatorController::FindSlot(std::string_view name) const {
  for (std::size_t i = 0; i < _slots.size(); ++i)
    if (_slots[i] == name) return static_cast<int>(i);
  return -1;
}

// The caller owns the new hook. It throws for an unknown type, and errors carry the place stored
// in the description, so they still point into the file when a hook is made long after loading.
// ReadState calls it once per hook only for its checks and drops the result.
std::unique_ptr<StateHook> AnimatorController::MakeHook(const HookDescription& description) {
  auto hook = StateHookRegistry::Instance().Create(description.type);
  if (!hook) throw std::runtime_error(description.where + ": unknown state hook type \"" + description.type + "\"");
  JsonFieldReader reader(description.fields, description.where + ", hook " + description.type,
                         JsonFieldReader::Pass::Values);
  hook->DescribeFields(reader);
  // Must follow DescribeFields, which is what passes the hook's fields to the reader.
  reader.Finish();
  return hook;
}

}  // namespace engine
