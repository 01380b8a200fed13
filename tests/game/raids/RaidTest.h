#pragma once

#include "game/collectables/characters/CharacterManager.h"
#include "game/collectables/setups/DefenseSetupManager.h"
#include "game/dungeon/areas/GameAreaManager.h"
#include "game/economy/EconomyTest.h"
#include "game/economy/prestige/PrestigeManager.h"
#include "game/raids/AuditManager.h"
#include "game/raids/RaidManager.h"
#include "game/raids/RaidingParty.h"
#include "game/spells/CharacterEffectManager.h"
#include "game/spells/OngoingEffect.h"
#include "game/spells/SpellEffectDefinition.h"
#include "game/ui/InputManager.h"
#include "programs/sim/Clips.h"

namespace vusk::game {

/// The economy, the monsters, the set-ups and the raid managers on a store in memory, with the real tables.
class RaidTest : public EconomyTest {
protected:
    RaidTest() {
        std::vector<engine::Node*> made;
        for (const char* name :
             {"GameAreaManager", "PrestigeManager", "MiscValuesManager", "CharacterEffectManager", "InputManager",
              "CharacterManager", "DefenseSetupManager", "CharacterAssignmentManager", "RaidManager", "AuditManager",
              "TapDamageManager", "AudioManager", "SoundManager", "CollectionSoundManager"}) {
            made.push_back(&engine::Instantiate(engine::LoadTemplate(std::string("managers/") + name), &m_managers));
        }
        for (engine::Node* node : made) {
            for (IInitialised* manager : node->GetComponentsInChildren<IInitialised>()) {
                manager->Initialise();
                m_initialised.push_back(manager);
            }
        }
        m_characters = ManagerCollection::Get<CharacterManager>().Get();
        m_setups = ManagerCollection::Get<DefenseSetupManager>().Get();
        m_raids = ManagerCollection::Get<RaidManager>().Get();
        m_audits = ManagerCollection::Get<AuditManager>().Get();
        m_areas = ManagerCollection::Get<GameAreaManager>().Get();
        m_clips = std::make_unique<sim::Clips>(*m_raids);
    }

    engine::Component* GetManager(const std::type_info& type) const override { return FindInTree(m_managers, type); }

    ~RaidTest() override {
        for (auto manager = m_initialised.rbegin(); manager != m_initialised.rend(); ++manager) {
            (*manager)->Shutdown();
        }
    }

    /// Loads every table, and buys `rooms` rooms of the first location.
    void BootWithRooms(int rooms) {
        Boot();
        for (IDataLoadable* manager : m_managers.GetComponentsInChildren<IDataLoadable>()) {
            if (manager != m_rooms && manager != m_trophies) {
                manager->LoadData(m_tables);
            }
        }
        for (int room = 0; room < rooms; ++room) {
            Room(room).SetCount(1, false);
        }
    }

    std::shared_ptr<Defender> Place(std::string_view id, int room, int level = 1) {
        const auto defender = m_characters->GetDefenderByStringId(id);
        defender->Adopt();
        defender->ForceSetLevel(level);
        m_setups->GetDefenseSetup(DefenseSetupType::OwnAuditDefense)->AssignCharacter(defender.get(), 0, room);
        m_clips->Watch(*defender);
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

    /// Two rare trolls of level 5 in the first two rooms, against the first audit of the first location, started now;
    /// `ended` gathers the state of each audit as it ends. False when the audit does not start.
    bool StartHeldAudit(std::vector<Raid::State>& ended) {
        Gold().Add(1000, EconomyTracking::Context::Debug);
        Place("rare_troll", 0, 5);
        Place("rare_troll", 1, 5);
        if (!m_raids->StartAuditAtEnvironment(RaidRow("L000_RAID_01"), 0, *m_rooms->GetCurrencyGeneratorGroup(0))) {
            return false;
        }
        m_raids->OnAuditEnded.Add(this, [&ended](Audit& audit) { ended.push_back(audit.CurrentState()); });
        return true;
    }

    /// A ten-second stun on `raider`, cast by the raider itself and known to the effect manager, as a spell lays it;
    /// `effects` is given the stun's row and must outlive the stun.
    static std::shared_ptr<OngoingEffect> Stun(Raider& raider, SpellEffectDatabase& effects) {
        effects.ReadRows("SpellEffectDatabase",
                         engine::ContentValue::Parse("- {spellEffectId: stun, stunDurationSeconds: 2}", "effects"));
        auto stun = std::make_shared<OngoingEffect>();
        stun->Definition = effects.GetDefinitionByStringId("stun");
        stun->Id = CharacterEffectManager::Instance()->TakeNextOngoingEffectId();
        stun->DurationSeconds = 10;
        stun->IsStun = true;
        stun->Caster = &raider;
        CharacterEffectManager::Instance()->AddOngoingEffect(stun);
        raider.AddOngoingEffect(*stun);
        return stun;
    }

    CharacterManager* m_characters = nullptr;
    DefenseSetupManager* m_setups = nullptr;
    RaidManager* m_raids = nullptr;
    AuditManager* m_audits = nullptr;
    GameAreaManager* m_areas = nullptr;
    std::unique_ptr<sim::Clips> m_clips;
    std::vector<IInitialised*> m_initialised;
};

} // namespace vusk::game
