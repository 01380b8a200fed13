#pragma once

#include "game/pvp/PVPAttackRaidManager.h"

#include "base/Event.h"
#include "engine/scene/Component.h"
#include "game/app/data/IDataLoader.h"
#include "game/app/managers/IUpdatable.h"
#include "game/collectables/pets/PetDefinition.h"
#include "game/collectables/pets/PetSpells.h"
#include "game/collectables/pets/PetVisualDefinition.h"
#include "game/profile/IProfileDelegate.h"
#include "game/pvp/factions/Faction.h"

#include <memory>
#include <vector>

namespace vusk::game {

class BasePet;
class Raid;
class SpellDefinition;

/// Owns the pets: their tables, the figures of the owned ones (in front of the shown location, one at a time), and
/// the spell that the active pet casts when an audit starts in its location, which lasts until that raid ends or a
/// prestige.
///
/// A pet is owned for good once a reward grants it: one bool per pet under "PET-" and its identifier, written and
/// flushed at once. The figures are made again one frame after the start, after a pet is granted and after the
/// player's faction changes (the look follows the faction). No pet shows during an attack on another dungeon or while
/// a defence is being set up.
class PetManager final : public engine::Component, public IDataLoadable, public IProfileDelegate, public IUpdatable {
public:
    static constexpr std::string_view PROFILE_KEY_PREFIX = "PET-";

    static void Describe(engine::Type<PetManager>& type);
    /// The pets' owner, or null while there is none.
    static PetManager* Get();

    void LoadData(IDataLoader& loader) override;
    void CheckContent() const override;
    void UpdateTime(double deltaTime) override;
    void AddTime(double /*deltaTime*/) override {}

    std::string Id() const override { return "PetManager"; }
    void SaveProfile() override {}
    void LoadProfile() override {}
    void PostLoadProfile() override {}

    /// A reward grants the pet: it is stored, and its figure shows from the next frame.
    void UnlockPet(std::string_view id);
    /// Whether any pet has been granted.
    bool IsPetOwned() const;
    /// Null, with a warning, for an identifier that names no pet.
    std::shared_ptr<const PetDefinition> GetPetDefinition(std::string_view id) const;
    /// The pet's visual row, or null.
    const PetVisualDefinition* FindVisuals(std::string_view id) const {
        return m_petVisualDatabase ? m_petVisualDatabase->GetDefinitionByStringId(id).get() : nullptr;
    }

    void RefreshPet(bool alsoSpawn);
    void SpawnOwnedPets();
    void ActivatePet(int environment);
    void RaidStarted(Raid& raid);
    void RaidEnded(Raid& raid);
    void StartPetSpell(const SpellDefinition& definition);
    void StopPetSpell();
    void OnPrestige();
    void ResetPetPatrol();
    /// The hubs set it while their defence set-up screen is open.
    void SetInDefenseSetup(bool inDefenseSetup);

    BasePet* ActivePet() const { return m_activePet.Get(); }
    const std::vector<engine::Ref<BasePet>>& Pets() const { return m_petList; }
    const PetSpells& Spells() const { return *m_petSpells; }

    Event<> OnPetSpellStart;
    Event<> OnPetSpellEnd;

private:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;
    engine::Routine StartUp();
    engine::Routine DelayedRefresh(bool alsoSpawn);
    void StartDelayedRefresh(bool alsoSpawn);
    void EnvironmentChanged();
    void FactionChanged(Faction activeFaction);
    /// Pets stay at home while the player attacks another dungeon.
    void AttackStateChanged(PVPAttackRaidManager::State state);
    void Unsubscribe();

    std::unique_ptr<PetSpells> m_petSpells;
    std::vector<engine::Ref<BasePet>> m_petList;
    engine::Ref<BasePet> m_activePet;
    std::shared_ptr<const PetDatabase> m_petDatabase;
    std::shared_ptr<const PetVisualDatabase> m_petVisualDatabase;
    bool m_hasInitialisedPets = false;
    engine::Ref<PVPAttackRaidManager> m_pvpAttackMgr;
    bool m_isPvp = false;
    bool m_isInDefenseSetup = false;
    bool m_subscribed = false;
};

} // namespace vusk::game
