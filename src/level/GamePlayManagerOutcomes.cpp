// GamePlayManager: the outcomes of the level — deaths, the waves moving on, the end of the
// level. For now the wave progression and the counts; oranges, menus, music and the result
// screens come with the level's outcomes.
#include "level/GamePlayManager.h"

#include "controllers/EnemyControl.h"
#include "fighter/CharacterControl.h"
#include "level/LevelDesignScript.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "presentation/HandPointer.h"

#include <algorithm>

namespace game {

namespace {

void Remove(std::vector<engine::Ref<EnemyControl>>& list, EnemyControl& enemy) {
  list.erase(std::remove_if(list.begin(), list.end(), [&](const engine::Ref<EnemyControl>& e) { return e.Get() == &enemy; }),
             list.end());
}

}  // namespace

void GamePlayManager::EnemyDie(EnemyControl& enemyControl) {
  ++_enemiesDefeated;
  _currentEnemieCount = std::max(0, _currentEnemieCount - 1);
  _levelCompletePercent =
      _allEnemieCount > 0 ? (1.0f - static_cast<float>(_currentEnemieCount) / static_cast<float>(_allEnemieCount)) * 100.0f
                          : 100.0f;
  Remove(_activeEnemies, enemyControl);
  if (CharacterControl* fighter = enemyControl._characterControl.Get())
    if (engine::Object* shadow = fighter->_ShadowTransform.Get()) shadow->SetActive(false);
  Wave* wave = CurrentWave();
  if (!wave) return;
  Remove(wave->_stillEnemies, enemyControl);
  if (!wave->_stillEnemies.empty()) return;
  if (!wave->_waveEnemies.empty()) {
    _bossInTheScene = false;
    _spawnSameTime = false;
    _randomSpawnOffset = engine::Vec2(2, 5);
    SpawnEnemy(wave->_waveEnemies);
    return;
  }
  if (!_activeEnemies.empty()) return;
  if (!wave->_bossEnemies.empty()) {
    _bossInTheScene = true;
    _spawnSameTime = true;
    _randomSpawnOffset = engine::Vec2(7, 10);
    SpawnEnemy(wave->_bossEnemies);
    return;
  }
  if (_currentWaveInd < static_cast<int>(_levelDesignScript->_waves.size()) - 1) {
    _prewiusWaveEndPoint = wave->_endPoint;
    if (HandPointer* hand = _handPointer.Get()) hand->ActivateHandPointer();
    _checkPlayerInWave = true;
    ++_currentWaveInd;
    SetWave();
    return;
  }
  _gameOver = true;
  engine::Log::Info("level {}: every wave is beaten", _currentLevel);
}

void GamePlayManager::PlayerDie() {
  _gameOver = true;
  engine::Log::Info("level {}: the player is down", _currentLevel);
}

void GamePlayManager::DropCrate() {}

}  // namespace game
