#pragma once

#include "base/Enum.h"

namespace vusk::game {

/// The one event on which a spell fires.
VUSK_ENUM(SpellCastTrigger, None = 0, Castable = 1, WhenHealed = 2, OnHealing = 3, WhenDamaged = 4, WhenAttacked = 5,
          OnAttack = 6, OnDeath = 7, OnTapDamage = 8, OnKill = 9, Constant = 10, OnTrap = 11, OnTap = 12);

/// Where a spell gathers its targets.
VUSK_ENUM(SpellTargetLocation, None = 0, Room = 1, Location = 2, Global = 3, EnemyDungeon = 4, PlayersDungeon = 5,
          TrapZone = 6, AdjacentBelow = 7, AdjacentAbove = 8, AdjacentBoth = 9, RoomBelow = 10, RoomAbove = 11,
          SomeLocations = 12);

/// Which units count as targets; `Mines` are the rooms that produce gold.
VUSK_ENUM(SpellTargetType, None = 0, Enemies = 1, Allies = 2, AllCharacters = 3, Mines = 4);

/// How targets are picked among those gathered.
VUSK_ENUM(SpellTargeting, None = 0, All = 1, Closest = 2, Random = 3, Self = 4, Trigger = 5, AllExceptTrigger = 6,
          Trap = 7, AllExceptSelf = 8);

/// What caused a blow or a heal.
VUSK_ENUM(DamageType, None = 0, Tap = 1, TapBuffed = 2, Defender = 3, Raider = 4, Spell = 5, Curse = 6, Heal = 7,
          Points = 8, Stagger = 9);

/// The moment for which a spell's visuals are spawned. The gaps at 1 and 4 are kept so that stored values stay.
VUSK_ENUM(SpellVisualTriggers, Invalid = -1, ApplyEffect = 0, Nuke = 2, Heal = 3, Knockback = 5, BeginEffect_Target = 6,
          BeginEffect_Caster = 7, GoldGain = 8, GoldSpeedBoost = 9, GoldProductionBoost = 10, ApplyEffect_Once = 11,
          Steal = 12);

/// The side of a caster: the player's, or the one the player fights.
VUSK_ENUM(Teams, Player = 0, Enemy = 1);

} // namespace vusk::game
