#pragma once

#include "engine/math/Vec.h"
#include "game/app/PrefabPool.h"
#include "game/app/managers/IInitialised.h"
#include "game/raids/DamageNumbers.h"
#include "game/spells/DamageInfo.h"

namespace vusk::game {
class Raid;
}

namespace vusk::game::DamageNumberUI {

/// The pool of floating numbers: it reuses finished numbers of the same template.
class DamageNumberPool final : public PrefabPool<DamageNumbers> {};

/// Owns the templates of the floating numbers, one per kind of blow or heal, and the pool they are taken from. A
/// raid view asks it for a number whenever its unit is hurt or healed. Every number goes back to the pool when its
/// animation ends, when a raid is cleaned up and when the location shown changes.
class DamageNumbersManager final : public engine::Component, public IInitialised {
public:
    static void Describe(engine::Type<DamageNumbersManager>& type);

    void Initialise() override { m_attached = false; }
    void Shutdown() override;

    /// None for a kind that shows no number.
    const DamageNumbers* GetTemplate(DamageType type) const;
    /// A number for the blow under `parent` at a place in the world; none for a kind without a template.
    DamageNumbers* SpawnNumbers(const DamageInfo& damageInfo, engine::Node* parent, engine::Vec3 position);
    DamageNumbers* SpawnTextDamage(const DamageInfo& damageInfo, engine::Node* parent, engine::Vec3 position);
    /// The mark of a blow on a unit that is down but about to rise again.
    DamageNumbers* SpawnSpecialDamage(engine::Node* parent, engine::Vec3 position);
    void DestroyAllNumbers();
    void HandleRaidCleanUp(Raid& raid);

private:
    void OnCreate() override;
    void OnInstantiateNew(DamageNumbers& number);
    void DamageNumberFinished(DamageNumbers& number);
    void Attach();
    void OnEnvironmentChanged() { DestroyAllNumbers(); }

    engine::Ref<DamageNumbers> m_tapTemplate;
    engine::Ref<DamageNumbers> m_tapBuffedTemplate;
    engine::Ref<DamageNumbers> m_raiderTemplate;
    engine::Ref<DamageNumbers> m_defenderTemplate;
    engine::Ref<DamageNumbers> m_healTemplate;
    engine::Ref<DamageNumbers> m_spellTemplate;
    engine::Ref<DamageNumbers> m_damagePointsTemplate;
    engine::Ref<DamageNumbers> m_staggerTemplate;
    engine::Ref<DamageNumberPool> m_pool;
    bool m_attached = false;
};

} // namespace vusk::game::DamageNumberUI
