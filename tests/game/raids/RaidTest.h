#pragma once

#include "game/collectables/characters/CharacterManager.h"
#include "game/collectables/setups/DefenseSetupManager.h"
#include "game/economy/EconomyTest.h"
#include "game/raids/AuditManager.h"
#include "game/raids/RaidManager.h"
#include "game/raids/RaidingParty.h"
#include "game/spells/CharacterEffectManager.h"
#include "game/ui/InputManager.h"

namespace vusk::game {

/// A monster standing in a room of its own choosing, as a set-up would place it.
class PlacedDefender final : public Defender {
public:
    PlacedDefender(Construction construction, std::shared_ptr<const CharacterTables> tables,
                   std::shared_ptr<const CharacterDefinition> definition, int level, int location, int room)
        : Defender(construction, std::move(tables), std::move(definition), level), m_location(location) {
        m_roomIndex = room;
        m_environmentIndex = location;
        m_roomPosition = 0.85F;
    }

    bool ShouldBeShownAsAssigned() const override { return true; }
    int GetActiveEnvironmentIndex() const override { return m_location; }
    int GetActiveRoomIndex() const override { return m_roomIndex; }

private:
    int m_location;
};

/// Stands in for the views: it raises the clip events of every attack, shot and special as soon as they begin, so a
/// fight runs with nothing drawn.
class ClipDriver final : public Tracked {
public:
    explicit ClipDriver(RaidManager& raids) {
        raids.OnProjectileAdded.Add(this, [this](Projectile& shot) { m_shots.push_back(shot.weak_from_this()); });
    }

    void Watch(Defender& defender) {
        defender.Attack.Add(this, [this, &defender] { m_defenderBlows.push_back(&defender); });
    }

    /// One frame of clips, after the raid tick.
    void Step(Raid& raid) {
        for (Defender* defender : std::exchange(m_defenderBlows, {})) {
            defender->HandleAnimDealDamage();
        }
        if (const auto party = raid.Party()) {
            for (const auto& raider : std::vector(party->AliveRaiders())) {
                if (raider->IsAttacking()) {
                    raider->HandleAnimDealDamage();
                    raider->ResetAttack();
                }
                if (raider->CurrentState() == Raider::State::SpecialAttack) {
                    raider->OnSpecialAttackComplete();
                }
            }
        }
        for (const auto& weak : std::vector(m_shots)) {
            if (const auto shot = std::static_pointer_cast<Projectile>(weak.lock())) {
                shot->Continue(shot->CurrentState());
            }
        }
        std::erase_if(m_shots, [](const auto& weak) { return weak.expired(); });
    }

private:
    std::vector<Defender*> m_defenderBlows;
    std::vector<std::weak_ptr<Character>> m_shots;
};

/// The economy, the monsters, the set-ups and the raid managers on a store in memory, with the real tables.
class RaidTest : public EconomyTest {
protected:
    RaidTest() {
        m_managers.AddComponent<CharacterEffectManager>();
        m_managers.AddComponent<InputManager>();
        m_characters = &m_managers.AddComponent<CharacterManager>();
        m_setups = &m_managers.AddComponent<DefenseSetupManager>();
        m_raids = &m_managers.AddComponent<RaidManager>();
        m_audits = &m_managers.AddComponent<AuditManager>();
        m_raids->Initialise();
        m_audits->Initialise();
        m_clips = std::make_unique<ClipDriver>(*m_raids);
    }

    ~RaidTest() override {
        m_audits->Shutdown();
        m_raids->Shutdown();
    }

    /// Loads every table, and buys `rooms` rooms of the first location.
    void BootWithRooms(int rooms) {
        Boot();
        m_characters->LoadData(m_tables);
        m_audits->LoadData(m_tables);
        for (int room = 0; room < rooms; ++room) {
            Room(room).SetCount(1, false);
        }
    }

    std::shared_ptr<PlacedDefender> Place(std::string_view id, int room, int level = 1) {
        const auto& tables = m_characters->Tables();
        auto defender =
            Character::Make<PlacedDefender>(tables, tables->characters->GetDefinitionByStringId(id), level, 0, room);
        m_setups->GetCurrentDefenseSetup().SetAssignedCharacter(0, room, defender);
        m_clips->Watch(*defender);
        m_placed.push_back(defender);
        return defender;
    }

    /// Raid frames, each followed by what the clips would report.
    void Fight(double seconds) {
        for (int frame = 0; frame < std::lround(seconds / STEP); ++frame) {
            Frames();
            m_raids->UpdateTime(STEP);
            if (Raid* raid = m_raids->GetCurrentRaid(); raid && raid->IsActive()) {
                m_clips->Step(*raid);
            }
        }
    }

    std::shared_ptr<const RaidDefinition> RaidRow(std::string_view id) const {
        return m_audits->Raids()->GetDefinitionByStringId(id);
    }

    CharacterManager* m_characters = nullptr;
    DefenseSetupManager* m_setups = nullptr;
    RaidManager* m_raids = nullptr;
    AuditManager* m_audits = nullptr;
    std::unique_ptr<ClipDriver> m_clips;
    std::vector<std::shared_ptr<PlacedDefender>> m_placed;
};

} // namespace vusk::game
