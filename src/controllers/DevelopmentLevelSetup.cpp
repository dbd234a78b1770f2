// DevelopmentLevelSetup: running the fighters' creation steps in a hand-built street scene.
#include "controllers/DevelopmentLevelSetup.h"

#include "audio/GiveMeTheMusic.h"
#include "camera/CamFollow.h"
#include "presentation/HUDScript.h"
#include "controllers/EnemyControl.h"
#include "controllers/PlayerControl.h"
#include "fighter/CharacterControl.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "world/LevelItems.h"

namespace game {

REGISTER_COMPONENT(DevelopmentLevelSetup);

void DevelopmentLevelSetup::OnCreate() {
  _bounds = StageBounds{_clampCharacterPositions, _up, _down, _left, _right};
  engine::Scene& scene = GetScene();
  for (PlayerControl* player : scene.FindComponents<PlayerControl>()) {
    player->AwakeProc();
    if (CharacterControl* fighter = player->_characterControl.Get()) {
      fighter->SetStageBounds(&_bounds);
      fighter->_stayInStage = true;
      fighter->_dontRun = false;
    }
  }
  for (EnemyControl* enemy : scene.FindComponents<EnemyControl>()) {
    enemy->AwakeProc();
    enemy->SetValues();
    if (CharacterControl* fighter = enemy->_characterControl.Get()) {
      fighter->SetStageBounds(&_bounds);
      fighter->_stayInStage = true;
    }
  }
  // Free weapons keep inside the same street.
  LevelItems::Of(scene)._bounds = &_bounds;
  // The camera rig follows the player within the street, from the player's place.
  if (CamFollow* follow = scene.FindComponent<CamFollow>()) {
    if (PlayerControl* player = scene.FindComponent<PlayerControl>()) {
      follow->_target = &player->GetObject();
      follow->SetPosition(player->GetObject().Position());
    }
    follow->_minLeft = _left;
    follow->_maxRight = _right;
  }
  engine::Log::Info("development level set-up: street x [{}, {}], z [{}, {}]", _up, _down, _left, _right);
}

void DevelopmentLevelSetup::OnStart() {
  engine::Scene& scene = GetScene();
  if (GiveMeTheMusic* music = scene.FindComponent<GiveMeTheMusic>()) music->PlayMusic("Game");
  // The display shows the player and the street's first level from the first frame.
  HUDScript* hud = scene.FindComponent<HUDScript>();
  PlayerControl* player = scene.FindComponent<PlayerControl>();
  if (!hud || !player) return;
  hud->ChangePlayerNamePortrait(player->_name, player->_portrait);
  if (CharacterControl* fighter = player->_characterControl.Get())
    hud->ChangePlayerHealth(fighter->_maximumHealth, fighter->_currentHealth);
  hud->ChangeLevelName(1);
  hud->ChangeLevelStatus(0);
  hud->ChangeCollectedOrangeText(0);  // the oranges collected in this level
}

}  // namespace game
