// AnimationAssets: clips and controllers by resource path ("animation/clips/Punch1" is
// <content root>/animation/clips/Punch1.json), each loaded once through Resources and shared.
// The app owns one and provides it through Runtime::Provide<AnimationAssets>().
#pragma once

#include <memory>
#include <string>
#include <unordered_map>

namespace engine {

class AnimationClip;
class AnimatorController;
class Resources;

class AnimationAssets {
public:
  explicit AnimationAssets(Resources& resources) : _resources(&resources) {}
  // Without resources: only what Add puts in is found (tests, tools).
  AnimationAssets() = default;

  // The clip or controller at the resource path, loaded on first use. Throws
  // std::runtime_error naming the file and the field.
  std::shared_ptr<const AnimationClip> Clip(const std::string& resourcePath);
  std::shared_ptr<const AnimatorController> Controller(const std::string& resourcePath);
  // As above for code that must not throw: the error is logged once per path, null returned.
  std::shared_ptr<const AnimationClip> FindClip(const std::string& resourcePath);
  std::shared_ptr<const AnimatorController> FindController(const std::string& resourcePath);

  // Makes something built in code available under a resource path.
  void Add(const std::string& resourcePath, std::shared_ptr<const AnimationClip> clip);
  void Add(const std::string& resourcePath, std::shared_ptr<const AnimatorController> controller);
  void Clear();

private:
  Resources* _resources = nullptr;
  std::unordered_map<std::string, std::shared_ptr<const AnimationClip>> _clips;
  std::unordered_map<std::string, std::shared_ptr<const AnimatorController>> _controllers;
};

}  // namespace engine
