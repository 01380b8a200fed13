/*
 * Shows damage numbers from a pool, choosing the template by damage type. A spawn takes a number
 * from the pool, places it, fills it and starts its animation; when the number reports its end, it
 * goes back to the pool. Raid clean-up returns all of them at once. The links to the dungeon and
 * raid managers are made at the first spawn and undone in Shutdown.
 */
#include "game/raids/DamageNumbersManager.h"

#include "engine/scene/Node.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/dungeon/EnvironmentManager.h"
#include "game/raids/RaidManager.h"

namespace vusk::game::DamageNumberUI {

void DamageNumbersManager::Describe(engine::Type<DamageNumbersManager>& type) {
    using M = DamageNumbersManager;
    type.Field("tapTemplate", &M::m_tapTemplate)
        .Field("tapBuffedTemplate", &M::m_tapBuffedTemplate)
        .Field("raiderTemplate", &M::m_raiderTemplate)
        .Field("defenderTemplate", &M::m_defenderTemplate)
        .Field("healTemplate", &M::m_healTemplate)
        .Field("spellTemplate", &M::m_spellTemplate)
        .Field("damagePointsTemplate", &M::m_damagePointsTemplate)
        .Field("staggerTemplate", &M::m_staggerTemplate)
        .Field("pool", &M::m_pool);
}

void DamageNumbersManager::OnCreate() {
    if (m_pool) {
        // Must be in place before the first spawn, or numbers created earlier would never report
        // their end here.
        m_pool->OnInstantiateNew.Add(this, &DamageNumbersManager::OnInstantiateNew);
    }
}

void DamageNumbersManager::OnInstantiateNew(DamageNumbers& number) {
    // Subscribed when the pool creates a number, not at each spawn, so that reuse doesn't add the
    // handler again.
    number.OnFinished.Add(this, &DamageNumbersManager::DamageNumberFinished);
}

void DamageNumbersManager::DamageNumberFinished(DamageNumbers& number) {
    if (m_pool) {
        m_pool->Despawn(&number);
    }
}

// Spell and curse share one template. A type without a case gives null, as does a template left
// unset, and SpawnNumbers then shows nothing.
const DamageNumbers* DamageNumbersManager::GetTemplate(DamageType type) const {
    switch (type) {
    case DamageType::Tap: return m_tapTemplate.Get();
    case DamageType::TapBuffed: return m_tapBuffedTemplate.Get();
    case DamageType::Defender: return m_defenderTemplate.Get();
    case DamageType::Raider: return m_raiderTemplate.Get();
    case DamageType::Spell:
    case DamageType::Curse: return m_spellTemplate.Get();
    case DamageType::Heal: return m_healTemplate.Get();
    case DamageType::Points: return m_damagePointsTemplate.Get();
    case DamageType::Stagger: return m_staggerTemplate.Get();
    default: return nullptr;
    }
}

void DamageNumbersManager::Attach() {
    m_attached = true;
    if (const auto dungeon = EnvironmentManager::Instance()) {
        dungeon->OnEnvironmentIndexChanged.Add(this, &DamageNumbersManager::OnEnvironmentChanged);
    }
    if (const auto raids = ManagerCollection::Get<RaidManager>()) {
        raids->OnRaidCleanUp.Add(this, &DamageNumbersManager::HandleRaidCleanUp);
    }
}

void DamageNumbersManager::Shutdown() {
    // Without a spawn there are no links to undo. Clearing the flag also means that a later spawn
    // would attach again.
    if (!m_attached) {
        return;
    }
    m_attached = false;
    if (const auto dungeon = EnvironmentManager::Instance()) {
        dungeon->OnEnvironmentIndexChanged.Remove(this, &DamageNumbersManager::OnEnvironmentChanged);
    }
    if (const auto raids = ManagerCollection::Get<RaidManager>()) {
        raids->OnRaidCleanUp.Remove(this, &DamageNumbersManager::HandleRaidCleanUp);
    }
}

DamageNumbers* DamageNumbersManager::SpawnNumbers(const DamageInfo& damageInfo, engine::Node* parent,
                                                  engine::Vec3 position) {
    // Attaching waits for the first spawn, and happens even if that spawn then finds no template
    // or pool.
    if (!m_attached) {
        Attach();
    }
    const DamageNumbers* original = GetTemplate(damageInfo.Type());
    if (!original || !m_pool) {
        return nullptr;
    }
    DamageNumbers& number = m_pool->Spawn(*original, parent, true);
    number.GetNode().SetPosition(position);
    // A special text wins over the amount: 50 with the text "Miss" shows "Miss", and 50 with an
    // empty text shows the amount. The label is filled before the animation starts, since a reused
    // number may still hold its previous text.
    if (damageInfo.SpecialText().empty()) {
        number.Initialize(damageInfo.Amount());
    } else {
        number.Initialize(damageInfo.SpecialText());
    }
    number.StartAnimating();
    return &number;
}

DamageNumbers* DamageNumbersManager::SpawnTextDamage(const DamageInfo& damageInfo, engine::Node* parent,
                                                     engine::Vec3 position) {
    // Builds a new info from the text and type alone, so the original amount is left behind.
    return SpawnNumbers(DamageInfo(damageInfo.SpecialText(), damageInfo.Type()), parent, position);
}

DamageNumbers* DamageNumbersManager::SpawnSpecialDamage(engine::Node* parent, engine::Vec3 position) {
    return SpawnNumbers(DamageInfo(0, DamageType::Stagger), parent, position);
}

void DamageNumbersManager::DestroyAllNumbers() {
    if (m_pool) {
        m_pool->DespawnAll();
    }
}

void DamageNumbersManager::HandleRaidCleanUp(Raid& /*raid*/) {
    DestroyAllNumbers();
}

} // namespace vusk::game::DamageNumberUI
