#pragma once

#include "base/Enum.h"

namespace vusk::game {

/// Names a popup or a section. The numbers matter: the bottom bar's states reuse them.
VUSK_ENUM(PopupType, None = 0, Prestige = 1, MonsterManagement = 2, RaidSummary = 4, ChestSummary = 5, Mission = 6,
          SuperCharger = 7, Debug = 9, Store = 10, Settings = 12, CloudConflict = 13, SocialShare = 14, CourierIVI = 16,
          DefenderSelect = 17, CollectableInfo = 18, RaiderSelect = 19, PvPBattlePause = 20, PvPConflict = 21,
          PvPMatchmaking = 22, PvPReviveParty = 23, TopEmployees = 24, PvPHub = 25, PvPTournamentResults = 26,
          PvPAttackResults = 27, PvPDefenseResults = 28, PVPNameEntry = 29, EnergyPurchase = 30, EnergyBonus = 31,
          PlayerLevel = 40, PlayerLeveledUp = 41, Credits = 50, PlayServices = 51, LanguageSelection = 52,
          WelcomeBackMessage = 53, NotEnoughGems = 100, NotEnoughGold = 101, ThankYou = 102, ExitConfirmation = 103,
          LimitedTimeOffer = 104, RateGame = 105, ArtifactConjured = 106, EnableNotifications = 107, GemsToGold = 109,
          GemsToKeys = 110, ConfirmCollectablePurchase = 111, ChestInfo = 112, NotEnoughRaidKeys = 113,
          LimitedTimeEvent = 115, MonthlyCardUpsell = 116, MonthlySubUpsell = 117, ErrorMessage = 120,
          FactionSelect = 124, SchoolRankRewards = 125, ExpGained = 126, EventHub = 130, EventResults = 135,
          EventChestSummary = 136, EventNotEnoughGems = 137, EventPurchaseAssault = 138, EventEndEntry = 139,
          EventNotEnoughLotus = 140, PVEMatchmaking = 141, EventTournamentResults = 142, EventRevive = 143,
          EventChestInfo = 144);

} // namespace vusk::game
