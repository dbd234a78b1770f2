// Config: the game's fixed values — build identity, the names of the saved-progress keys, the
// difficulty tables, the tuning constants of enemies, bosses, oranges and crates, the upgrade
// limits, the physics force scale and the name tables. Read by every subsystem, never written.
#pragma once

#include "config/Platform.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace game {

// Everything is constexpr, so it holds its value before any code (even a static initialiser of
// another file) can read it. Texts are string_views over literals: compare them with
// std::string directly, and build a std::string (SaveKeys does) when concatenating.
class Config {
public:
  Config() = default;  // never used to make an instance: all members are class-level

  // Build identity.
  static constexpr std::string_view version = "v 1.4.11";  // shown in the menu's credits panel
  static constexpr Platform platform = Platform::Android;  // picks the analytics category prefix

  // Names of the keys in the saved-progress store (docs/saves.md has each key's type and
  // default). The composite ones are completed by SaveKeys.
  static constexpr std::string_view PP_Orange_Count = "OC";                              // total oranges
  static constexpr std::string_view PP_CityLevel_Opened = "CityLVLOpened";               // declared only
  static constexpr std::string_view PP_CityLevel_Index = "CityLVL";                      // + LevelDiffucultyPrefix[d]
  static constexpr std::string_view PP_SelectedCharacter_ID = "SelectedCHid";            // last fighter played
  static constexpr std::string_view PP_Character = "CH";                                 // + fighter id: bought
  static constexpr std::string_view PP_CharacterHealth = ".ChH";                         // declared only
  static constexpr std::string_view PP_CharacterHealthUpgradeCount = ".ChHUC";           // fighter id + this
  static constexpr std::string_view PP_CharacterPunchPower = ".ChPP.";                   // declared only
  static constexpr std::string_view PP_CharacterPunchPowerUpgradeCount = ".ChPPUC";      // fighter id + this
  static constexpr std::string_view PP_CharacterKickPower = ".ChKP.";                    // declared only
  static constexpr std::string_view PP_CharacterKickPowerUpgradeCount = ".ChKPUC";       // fighter id + this
  static constexpr std::string_view PP_CharacterWeaponTecnique = ".ChWT";                // declared only
  static constexpr std::string_view PP_CharacterWeaponTecniqueUpgradeCount = ".ChWTUC";  // fighter id + this
  static constexpr std::string_view PP_Music = "Mu";                                     // 1 on, 0 off
  static constexpr std::string_view PP_Sound = "So";                                     // 1 on, 0 off
  static constexpr std::string_view PP_DynmJoy = "Dj";                                   // joystick mode 0 or 1
  static constexpr std::string_view PP_Haptic = "Ha";        // set on first start, never read
  static constexpr std::string_view PP_Diffuculty = "DIFF";  // difficulty index 0..3

  // Difficulty tables, indexed by the difficulty index the "DIFF" key holds (0 to 3; the menu
  // keeps it in range and an absent key reads 0).
  static constexpr std::array<std::string_view, 4> Diffuculties = {"Easy", "Normal", "Hard", "Insane"};
  static constexpr std::array<std::string_view, 4> LevelDiffucultyPrefix = {"", "n", "h", "i"};
  static constexpr std::array<float, 4> DiffucultyMultiplayers = {1.0f, 1.5f, 2.0f, 3.0f};

  // Level and enemy tuning; m is the difficulty multiplier, L the 1-based level number and
  // k = LevelValuesMultiplyer (the level set-up evaluates the formulas).
  static constexpr std::int32_t CityTotalLevel = 24;          // levels; after the last, "coming soon"
  static constexpr float EnemyPower = 2.0f;                   // m * 2 * (1 + k * (L - 1)) punch and kick
  static constexpr float EnemyWeaponTeqnique = 0.25f;         // common enemy weapon damage multiplier
  static constexpr float EnemyLevelHealth = 90.0f;            // shared by a level's common enemies
  static constexpr float BossPower = 3.0f;                    // boss punch and kick
  static constexpr float BossWeaponTeqnique = 0.5f;           // boss weapon technique
  static constexpr float BossHealth = 25.0f;                  // each boss gets it whole
  static constexpr float SPBossPower = 6.0f;                  // special-boss level, scaled with L - 4
  static constexpr float SPBossWeaponTeqnique = 1.0f;         // special-boss level, scaled with L - 4
  static constexpr float SPBossHealth = 70.0f;                // special-boss level, scaled with L - 4
  static constexpr float ArcadeLevelFixedEnemyHealth = 2.0f;  // each enemy of a special-boss level, L - 12
  static constexpr float DropCrateDamage = 0.5f;              // a crate falling from the sky
  static constexpr float LevelValuesMultiplyer = 0.05f;       // k: per-level growth of all the above
  static constexpr float LevelOrangeCount = 20.0f;            // trunc(m*20) + trunc(m*20*k*(L-1)), two terms
  static constexpr std::int32_t MaximumSpawnOrangeCount = 5;  // pickups per enemy; breakables drop 0..4

  // Upgrade limits.
  static constexpr std::int32_t MaximumUpgradeCount = 5;      // purchases per stat and fighter
  static constexpr float MaximumPlayerHealth = 72.5f;         // full scale of the health bar
  static constexpr float MaximumPlayerWeaponTecnique = 5.0f;  // full scale of the weapon-technique bar
  static constexpr float MaximumPlayerPunchPower = 24.0f;     // full scale of the punch-power bar
  static constexpr float MaximumPlayerKickPower = 24.0f;      // full scale of the kick-power bar

  // Every impulse given to a body is (force) * (fixed step in seconds) * FORCE_MULTIPLYER.
  static constexpr float FORCE_MULTIPLYER = 13000.0f;

  // An enemy with no name of its own gets a random one of these, by its sex.
  static constexpr std::array<std::string_view, 13> MaleNames = {"Anthony", "Brian",  "Chris", "Daniel", "David",
                                                                 "George",  "James",  "Jeff",  "John",   "Mark",
                                                                 "Robert",  "Steven", "Thomas"};
  static constexpr std::array<std::string_view, 13> FemaleNames = {
      "Ashley", "Britany", "Christian", "Daniela", "Angel",  "Giselle", "Jennifer",
      "Sarah",  "Sandra",  "Mery",      "Rose",    "Summer", "Tiffany"};

  // By weapon number: n >= 1 is the template "items/" + WeaponNames[n]; 0 means no weapon and is
  // never made into a path (its entry is the text "0", not empty).
  static constexpr std::array<std::string_view, 8> WeaponNames = {"0",       "1BaseBallBat", "2Wrench", "3Crowbar",
                                                                  "4Hammer", "5Mallet",      "6Knife",  "7Gun"};
};

}  // namespace game
