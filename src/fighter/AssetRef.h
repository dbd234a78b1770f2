// AssetRef<T>: a fighter field that names a shared authored asset (an AttackSet, ReactionSet or
// GrabSet file under content/sets) by its resource path. Templates write the path as a string;
// FighterAssets loads the asset once per scene and every fighter that names it reads the same
// instance.
#pragma once

#include "platform/core/Fields.h"

#include <memory>
#include <string>

namespace game {

template <class T>
struct AssetRef {
  std::string _path;          // resource path ("sets/PlayerPunches"); empty: no asset
  std::shared_ptr<T> _asset;  // the loaded asset; null until resolved, or when the path is empty

  T* Get() const { return _asset.get(); }
  T* operator->() const { return _asset.get(); }
  T& operator*() const { return *_asset; }
  explicit operator bool() const { return _asset != nullptr; }
};

}  // namespace game

namespace engine {

// Authored as the asset's resource path; cloning copies the path and the shared asset.
template <class T>
void VisitField(FieldVisitor& v, const char* name, game::AssetRef<T>& field) {
  const std::string before = field._path;
  v.Value(name, field._path);
  if (v.IsReading() && field._path != before) field._asset.reset();
}

}  // namespace engine
