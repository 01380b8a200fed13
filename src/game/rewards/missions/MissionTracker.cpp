/*
 * Turns game events into mission progress. Initialise subscribes to room purchases, room rarity
 * changes and added raid keys; the other reporting methods are called from outside. Reports end in
 * one of the two Upgrade methods, which ask the manager for missions of a kind and hand each back
 * to it to be advanced, except that the two raid kill handlers advance the missions themselves.
 * Before Initialise there is no manager, and reports advance nothing.
 */
#include "game/rewards/missions/MissionTracker.h"

#include "game/app/managers/ManagerCollection.h"
#include "game/collectables/characters/CharacterDefinition.h"
#include "game/collectables/characters/Defender.h"
#include "game/collectables/spellcards/SpellCard.h"
#include "game/collectables/traps/Trap.h"
#include "game/economy/generators/CurrencyGenerator.h"
#include "game/economy/generators/CurrencyGeneratorManager.h"
#include "game/profile/Profile.h"
#include "game/profile/stats/LifetimeStats.h"
#include "game/raids/Raid.h"
#include "game/raids/RaidManager.h"
#include "game/raids/Raider.h"
#include "game/raids/RaidingParty.h"
#include "game/rewards/missions/MissionManager.h"
#include "vorlan/core/ZVKLog.h"

#include <typeinfo>

namespace vusk::game {

MissionTracker* MissionTracker::Get() {
    const auto manager = ManagerCollection::Get<MissionManager>();
    return manager ? manager->Tracker() : nullptr;
}

void MissionTracker::Initialise(MissionManager& manager) {
    // Set before the subscriptions, so that an event arriving at once already finds its manager.
    m_manager = &manager;
    if (const auto rooms = ManagerCollection::Get<CurrencyGeneratorManager>()) {
        rooms->OnGeneratorGroupPurchased.Add(this, &MissionTracker::OnLocationUnlocked);
        rooms->OnRoomRarityChanged.Add(this, &MissionTracker::OnRoomRarityChanged);
    }
    if (const auto profile = Profile::Instance()) {
        profile->GetWallet(Currency::RaidKeyCurrency)
            .OnCurrencyAdded.Add(this, &MissionTracker::RaidKeyCurrencyChanged);
    }
}

void MissionTracker::Shutdown() {
    if (const auto rooms = ManagerCollection::Get<CurrencyGeneratorManager>()) {
        rooms->OnGeneratorGroupPurchased.RemoveAll(this);
        rooms->OnRoomRarityChanged.RemoveAll(this);
    }
    if (const auto profile = Profile::Instance()) {
        profile->GetWallet(Currency::RaidKeyCurrency).OnCurrencyAdded.RemoveAll(this);
    }
}

void MissionTracker::UpgradeMissionsOfType(double amount, Type typeFlags) {
    if (!m_manager) {
        return;
    }
    // Advancing may raise events that query again, so the manager's list is copied first.
    const std::vector<Mission*> missions = m_manager->GetMissions(typeFlags);
    for (Mission* mission : missions) {
        m_manager->UpgradeMission(*mission, amount);
    }
}

// The match is on the exact text: a parameter of "10" does not match "010". Reporting methods that
// narrow by a number therefore write it with std::to_string.
void MissionTracker::UpgradeMissionsOfTypeWithParameter(const std::string& parameter, double amount, Type typeFlags) {
    if (!m_manager) {
        return;
    }
    const std::vector<Mission*> missions = m_manager->GetMissions(typeFlags);
    for (Mission* mission : missions) {
        if (mission->Definition().TypeParameter() == parameter) {
            m_manager->UpgradeMission(*mission, amount);
        }
    }
}

// The condition must equal the table's parameter letter for letter, and must not be null, since it
// becomes a std::string. Changing one of these words without the table stops its missions from
// counting.
void MissionTracker::Custom(const char* condition) {
    UpgradeMissionsOfTypeWithParameter(condition, 1, Type::VuskCustomConditions);
}

void MissionTracker::RaidKeyCurrencyChanged(double amount) {
    UpgradeMissionsOfType(amount, Type::TotalKeysCollected);
}

void MissionTracker::CompetedInLeaderBoard() {
    UpgradeMissionsOfType(1, Type::LeaderboardsCompetedIn);
}

void MissionTracker::CompletedMastersOfArea(const std::string& dungeonId) {
    UpgradeMissionsOfTypeWithParameter(dungeonId, 1, Type::CompletedMastersOfArea);
}

// The count itself is the parameter: a report of 5 advances by 1 the missions whose parameter is
// "5", and leaves those for 4 or 6 alone.
void MissionTracker::RoomsOccupied(int noOfMastersAssigned) {
    UpgradeMissionsOfTypeWithParameter(std::to_string(noOfMastersAssigned), 1, Type::RoomsOccupied);
}

void MissionTracker::PlayerLostPVE() {
    Custom("LosePVE");
}

void MissionTracker::PlayerJoinedFaction() {
    Custom("JoinedFaction");
}

void MissionTracker::MasterRevived() {
    Custom("MasterRevived");
}

void MissionTracker::AttackTheLeader() {
    Custom("AttackTheLeader");
}

void MissionTracker::FactionWins() {
    Custom("FactionWins");
}

void MissionTracker::DailyLoginStreak() {
    Custom("DailyLoginStreak");
}

void MissionTracker::UnlockAllPerks() {
    Custom("UnlockAllPerks");
}

void MissionTracker::TutorialCompleted() {
    Custom("TutorialCompleted");
}

void MissionTracker::OnLocationUnlocked(int locationUnlocked) {
    UpgradeMissionsOfTypeWithParameter(std::to_string(locationUnlocked), 1, Type::UnlockLocation);
}

void MissionTracker::OnTapRaider() {
    // Both kinds go into one mask, so one query covers them; a mission has a single kind and
    // advances once per tap.
    UpgradeMissionsOfType(1, Type::TapRaiders | Type::TotalTaps);
}

MissionTracker::Type MissionTracker::KindOf(const ICollectable& collectable, Type spellCard, Type trap, Type defender) {
    if (dynamic_cast<const SpellCard*>(&collectable)) {
        return spellCard;
    }
    if (dynamic_cast<const Trap*>(&collectable)) {
        return trap;
    }
    // Unlike the casts above, typeid matches the exact class, so a type derived from Defender ends
    // in the error below.
    if (typeid(collectable) == typeid(Defender)) {
        return defender;
    }
    Vorlan::ZVKLog::Error("Unknown ICollectable Type {0}", typeid(collectable).name());
    return Type::NONE;
}

void MissionTracker::OnICollectableLevelUp(const ICollectable& collectable, int upgradeAmount) {
    const Type kind =
        KindOf(collectable, Type::UpgradeSpellCardsToLevel, Type::UpgradeTrapsToLevel, Type::UpgradeMonstersToLevel);
    if (kind != Type::NONE) {
        // The level at the time of the call chooses the missions, while upgradeAmount is what they
        // gain: a trap reported at level 10 with an amount of 1 adds 1 to the trap missions with
        // parameter "10".
        UpgradeMissionsOfTypeWithParameter(std::to_string(collectable.Level()), upgradeAmount, kind);
    }
}

void MissionTracker::OnOwnNewICollectable(const ICollectable& collectable) {
    const Type kind =
        KindOf(collectable, Type::TotalSpellCardsCollected, Type::TotalTrapsCollected, Type::TotalMonstersCollected);
    if (kind != Type::NONE) {
        UpgradeMissionsOfType(1, kind);
    }
}

void MissionTracker::OnArtifactUpgraded() {
    UpgradeMissionsOfType(1, Type::UpgradeRelics | Type::TotalTaps);
}

void MissionTracker::OnArtifactPurchased() {
    UpgradeMissionsOfType(1, Type::ConjureRelics | Type::TotalTaps);
}

void MissionTracker::OnRoomCountChanged(CurrencyGenerator& /*generator*/, double /*changeChangeAmount*/) {
    UpgradeMissionsOfType(1, Type::TotalTaps);
}

void MissionTracker::OnPrestiged() {
    UpgradeMissionsOfType(1, Type::TotalPrestiges | Type::TotalTaps);
}

void MissionTracker::OnChestOpened() {
    UpgradeMissionsOfType(1, Type::TotalChestsOpened | Type::TotalTaps);
}

void MissionTracker::SuperChargerMaxGained() {
    UpgradeMissionsOfType(1, Type::TotalMaxBoostWheelSpins);
}

// Missions gain only when the number of rooms at a rarity or better passes its lifetime record.
// With a record of 3, a count of 4 adds 1 and makes the record 4; falling to 2 and climbing back
// to 4 adds nothing.
void MissionTracker::OnRoomRarityChanged(CurrencyGenerator& generator, CurrencyGeneratorRarity oldRarity,
                                         CurrencyGeneratorRarity newRarity) {
    // A fall in rarity cannot raise any count. An unchanged rarity goes on and gives one pass of
    // the loop below.
    if (newRarity < oldRarity) {
        return;
    }
    const auto stats = LifetimeStats::Instance();
    if (!stats) {
        return;
    }
    CurrencyGeneratorManager& rooms = generator.Manager();
    // Each rarity on the way is checked by itself, since a room that jumps two steps also counts
    // for the one between. The loop steps through the enum's numbers, so its values must follow
    // each other without gaps.
    for (int r = static_cast<int>(oldRarity); r <= static_cast<int>(newRarity); ++r) {
        const auto rarity = static_cast<CurrencyGeneratorRarity>(r);
        std::uint32_t count = 0;
        for (int location = 0; location < rooms.MaxGeneratorGroups(); ++location) {
            for (int index = 0; index < rooms.MaxGeneratorsPerGroup(); ++index) {
                const CurrencyGenerator* room = rooms.GetGenerator(location, index);
                // Ends this group at its first missing or unpurchased room, so rooms are taken to
                // be bought in index order; a purchased room behind a gap is not counted.
                if (!room || !room->IsPurchased()) {
                    break;
                }
                if (room->CurrentLevel() && room->CurrentLevel()->Rarity() >= rarity) {
                    ++count;
                }
            }
        }
        std::uint32_t& most = stats->MaxRoomUpgrades()[rarity];
        if (count > most) {
            const std::uint32_t grown = count - most;
            // The record is raised before the missions advance, so a nested event that comes back
            // here does not count the same rooms again.
            most = count;
            UpgradeMissionsOfTypeWithParameter(ToString(rarity), grown, Type::UpgradeRoomsTo);
        }
    }
}

void MissionTracker::OnRaidFinished(const Raid& raid) {
    // A raid still in Conflict has no result, so nothing is counted.
    if (raid.WinCondition() == Raid::WinState::Conflict) {
        return;
    }
    if (raid.IsPvP()) {
        UpgradeMissionsOfType(1, Type::TotalOpponentsRaided);
        if (raid.PlayerIsAttacker() && raid.Party()) {
            UpgradeMissionsOfType(raid.Party()->TotalRaiderCount(), Type::TotalMonstersRaidedWith);
        }
        UpgradeMissionsOfType(1, raid.PlayerIsAttacker() && raid.IsVictorious() ? Type::TotalRaidsWon
                                                                                : Type::TotalRaidsLost);
        return;
    }
    UpgradeMissionsOfType(1, raid.IsDefeated() ? Type::TotalRaidLadders : Type::TotalRaidsLost);
}

void MissionTracker::OnRaidDefenderKilled(const Character& character) {
    const auto raids = ManagerCollection::Get<RaidManager>();
    // Counts only in PvP, and not at all without a raid manager. The counterpart for attackers
    // returns in PvP, so a kill in one mode is counted by one of the two handlers.
    if (!m_manager || !raids || !raids->IsPvP()) {
        return;
    }
    const std::vector<Mission*> missions = m_manager->GetMissions(Type::DestroyRaiderType);
    for (Mission* mission : missions) {
        if (mission->Definition().TypeParameter() == character.Definition().MonsterType()) {
            mission->Upgrade(1);
        }
    }
}

void MissionTracker::OnRaidAttackerKilled(const Raider& monster) {
    const auto raids = ManagerCollection::Get<RaidManager>();
    // Here a missing raid manager is treated as no PvP, and the kill counts.
    if (!m_manager || (raids && raids->IsPvP())) {
        return;
    }
    const std::vector<Mission*> missions =
        m_manager->GetMissions(Type::TotalAuditorRaidersDestroyed | Type::DestroyRaiderType);
    for (Mission* mission : missions) {
        const MissionDefinition& row = mission->Definition();
        // The first kind takes every kill, the second only kills of its own monster type. One kill
        // can advance missions of both kinds, but each mission by a single call.
        if (row.MissionType() == Type::TotalAuditorRaidersDestroyed ||
            (row.MissionType() == Type::DestroyRaiderType &&
             row.TypeParameter() == monster.Definition().MonsterType())) {
            mission->Upgrade(1);
        }
    }
}

} // namespace vusk::game
