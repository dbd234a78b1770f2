// AnimatorLink: parameter, layer and override bookkeeping for a fighter's animator.
#include "fighter/AnimatorLink.h"

#include <algorithm>
#include <cmath>

namespace game {

// Keeps one entry per slot, so a second Set replaces the clip. An empty clip stays as an entry,
// but Get then returns the same as for an unknown slot.
void AnimatorLink::Overrides::Set(std::string_view slot, const std::string& clip) {
  for (auto& [name, path] : _clips)
    if (name == slot) {
      path = clip;
      return;
    }
  _clips.emplace_back(std::string(slot), clip);
}

const std::string& AnimatorLink::Overrides::Get(std::string_view slot) const {
  // Static because the function returns a reference, which must outlive the call.
  static const std::string kNone;
  for (const auto& [name, path] : _clips)
    if (name == slot) return path;
  return kNone;
}

// The pointer leads into the vector, so it holds only until the next push_back on that list.
template <class V> V* AnimatorLink::FindNamed(std::vector<Named<V>>& list, std::string_view name) {
  for (auto& entry : list)
    if (entry.name == name) return &entry.value;
  return nullptr;
}

template <class V> const V* AnimatorLink::FindNamed(const std::vector<Named<V>>& list, std::string_view name) {
  for (const auto& entry : list)
    if (entry.name == name) return &entry.value;
  return nullptr;
}

void AnimatorLink::SetFloat(std::string_view name, float value) {
  if (float* v = FindNamed(_floats, name)) *v = value;
  else _floats.push_back({std::string(name), value});
}

void AnimatorLink::SetFloat(std::string_view name, float target, float dampTime, float deltaTime) {
  // Without smoothing the value jumps to the target; with smoothing but no elapsed time it stays
  // as it is.
  if (dampTime <= 0 || deltaTime <= 0) {
    if (deltaTime > 0 || dampTime <= 0) SetFloat(name, target);
    return;
  }
  // Critically damped spring (the usual "smooth damp"), its velocity kept per parameter.
  float* speed = FindNamed(_floatSpeeds, name);
  if (!speed) {
    _floatSpeeds.push_back({std::string(name), 0.0f});
    speed = &_floatSpeeds.back().value;
  }
  const float current = GetFloat(name);
  const float omega = 2.0f / dampTime;
  const float x = omega * deltaTime;
  // Approximates exp(-x). With dampTime 0.2 and deltaTime 0.02, omega is 10, x is 0.2 and decay
  // about 0.819; from rest at 0 toward 1, the first step gives next about 0.017 and speed about
  // 1.64.
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float temp = (*speed + omega * change) * deltaTime;
  *speed = (*speed - omega * temp) * decay;
  float next = target + (change + temp) * decay;
  // Never past the target.
  if ((target - current > 0) == (next > target)) {
    // Reached from both sides: when falling, both comparisons are false once next is at or below
    // the target. Clearing the speed keeps it from carrying into the next call.
    next = target;
    *speed = 0;
  }
  SetFloat(name, next);
}

float AnimatorLink::GetFloat(std::string_view name) const {
  const float* v = FindNamed(_floats, name);
  return v ? *v : 0.0f;
}

void AnimatorLink::SetBool(std::string_view name, bool value) {
  if (bool* v = FindNamed(_bools, name)) *v = value;
  else _bools.push_back({std::string(name), value});
}

bool AnimatorLink::GetBool(std::string_view name) const {
  const bool* v = FindNamed(_bools, name);
  return v && *v;
}

void AnimatorLink::SetTrigger(std::string_view name) {
  if (bool* v = FindNamed(_triggers, name)) *v = true;
  else _triggers.push_back({std::string(name), true});
}

void AnimatorLink::ResetTrigger(std::string_view name) {
  if (bool* v = FindNamed(_triggers, name)) *v = false;
}

bool AnimatorLink::IsTriggerSet(std::string_view name) const {
  const bool* v = FindNamed(_triggers, name);
  return v && *v;
}

void AnimatorLink::SetLayerWeight(int layer, float weight) {
  if (layer < 0) return;
  // Grows up to the requested layer: writing layer 3 first gives four entries, with layers 1 and 2
  // at 0.
  if (static_cast<std::size_t>(layer) >= _layerWeights.size()) _layerWeights.resize(layer + 1, 0.0f);
  _layerWeights[layer] = std::clamp(weight, 0.0f, 1.0f);
}

float AnimatorLink::GetLayerWeight(int layer) const {
  if (layer < 0 || static_cast<std::size_t>(layer) >= _layerWeights.size()) return 0.0f;
  return _layerWeights[layer];
}

std::shared_ptr<AnimatorLink::Overrides> AnimatorLink::CreateOverrideController() {
  auto fresh = std::make_shared<Overrides>();
  // Copies the clips instead of sharing them, so later writes to the new set leave holders of the
  // previous one unaffected.
  if (_overrides) *fresh = *_overrides;
  _overrides = fresh;
  return fresh;
}

}  // namespace game
