/*
 * Carries a spell from its cast to the start of its effects. `ActivateSpell` picks the targets and
 * sends each effect through `TriggerEffect`, which either begins it in the runner at once or puts
 * it in the list of delayed effects. `UpdateTime` and `AddTime` count that list down, hand what is
 * due to the runner, advance the runner, and then look for a caster that has come back to life. A
 * spell counts as busy while either the list or the runner holds something.
 */
#include "game/spells/Spell.h"

#include "game/app/managers/ManagerCollection.h"
#include "game/collectables/characters/CharacterTables.h"
#include "game/raids/Raid.h"
#include "game/raids/RaidManager.h"
#include "game/raids/RaidingParty.h"
#include "game/spells/SpellDefinition.h"
#include "game/spells/SpellEffectDefinition.h"
#include "game/spells/SpellHelper.h"

#include <cmath>

namespace vusk::game {
namespace {

// Null stands for "no such effect" throughout this class, and `TriggerEffect` ignores it, so a
// spell with one effect needs no special case.
std::shared_ptr<const SpellEffectDefinition> FindEffect(const CharacterTables* tables, const std::string& id) {
    if (!tables || !tables->spellEffects || id.empty()) {
        return nullptr;
    }
    return tables->spellEffects->GetDefinitionByStringId(id);
}

} // namespace

// `definition` must not be null, and it is copied rather than moved because the later initialisers
// still read it. The runner receives this spell before the effect rows and the delayed list are
// built.
Spell::Spell(ISpellCaster& caster, std::shared_ptr<const SpellDefinition> definition, const CharacterTables* tables)
    : ASpell(caster, definition),
      m_spellEffects(caster, definition, *this),
      m_effect1(FindEffect(tables, definition->Effect1())),
      m_effect2(FindEffect(tables, definition->Effect2())) {}

std::string Spell::FirstEffectId() const {
    return m_effect1 ? m_effect1->ID() : std::string();
}

void Spell::ActivateSpell(ISpellTarget* target, double initialElapsedTime) {
    // The caster hears of a cast only when nothing of this spell is running or waiting, so this
    // test must come before the triggers below.
    if (!HasOngoingEffects()) {
        Caster().OnSpellCast(*this);
    }
    if (Definition().SplashDistance() > 0) {
        // A splash hits those around its target, never the target itself; without a target it hits nobody.
        if (target) {
            Splash(*target, initialElapsedTime);
        }
        return;
    }
    if (TotalCooldown() > 0) {
        TriggerEffect(m_effect1, target, true, -1, initialElapsedTime);
        TriggerEffect(m_effect2, target, true, -1, initialElapsedTime);
        return;
    }
    // Without a cool-down a spell would pile up copies of what it already runs.
    if (m_effect1 && !m_spellEffects.HasOngoingEffect(*m_effect1)) {
        TriggerEffect(m_effect1, target, true, -1, initialElapsedTime);
    }
    // Tested after the first effect was triggered: if both ids name the same row and the first is
    // already running, the second is skipped.
    if (m_effect2 && !m_spellEffects.HasOngoingEffect(*m_effect2)) {
        TriggerEffect(m_effect2, target, true, -1, initialElapsedTime);
    }
}

void Spell::Splash(ISpellTarget& target, double initialElapsedTime) {
    const auto raids = ManagerCollection::Get<RaidManager>();
    Raid* raid = raids ? raids->GetRaidInEnvironment(target.EnvironmentIndex()) : nullptr;
    if (!RaidManager::IsActive(raid) || !raid->Party()) {
        return;
    }
    // A copy: the blows move raiders from the living to the dead.
    const std::vector<std::shared_ptr<Raider>> raiders = raid->Party()->AliveRaiders();
    for (const auto& raider : raiders) {
        // The distance is strict and counts both ways within one room: with a splash of 0.5 around
        // position 2, a raider at 2.4 is hit and one at 2.5 is not. Earlier blows may have killed
        // a raider of the copied list, hence the test for life.
        if (raider && raider->IsAlive() && raider.get() != &target && raider->RoomIndex() == target.RoomIndex() &&
            std::abs(raider->RoomPosition() - target.RoomPosition()) < Definition().SplashDistance()) {
            TriggerEffect(m_effect1, raider.get(), true, -1, initialElapsedTime);
            TriggerEffect(m_effect2, raider.get(), true, -1, initialElapsedTime);
        }
    }
}

// Goes straight to `TriggerEffect`, so neither the cast notice nor the splash and cool-down
// branches of `ActivateSpell` apply. The effects get a position in place of a target.
void Spell::ChainCast(ISpellTarget& chainFrom, bool createVisuals) {
    const float position = chainFrom.RoomPosition();
    TriggerEffect(m_effect1, nullptr, createVisuals, position, 0);
    TriggerEffect(m_effect2, nullptr, createVisuals, position, 0);
}

void Spell::TriggerEffect(const std::shared_ptr<const SpellEffectDefinition>& effect, ISpellTarget* target,
                          bool createVisuals, float castPosition, double initialElapsedTime) {
    if (!effect) {
        return;
    }
    // Comes before the usability test and the delay, so the caster is invulnerable from the
    // trigger on, even if the effect itself starts later or is refused.
    if (effect->InvulDuration() > 0) {
        if (auto* character = dynamic_cast<Character*>(&Caster())) {
            character->SetInvulDuration(effect->InvulDuration());
        }
    }
    if (!SpellHelper::CanBeUsedByCaster(Caster(), *effect)) {
        return;
    }
    const double delay = effect->DelaySeconds();
    // Time beyond the delay counts as already run: a delay of 3 with 5 seconds elapsed begins now,
    // 2 seconds in.
    if (delay - initialElapsedTime <= 0) {
        m_spellEffects.BeginEffect(effect, target, castPosition, createVisuals, initialElapsedTime - delay);
        return;
    }
    const DelayedEffect first{
        delay - initialElapsedTime, initialElapsedTime - delay, castPosition, effect, createVisuals, target};
    const bool alreadyPending =
        std::any_of(m_delayedEffects.begin(), m_delayedEffects.end(),
                    [&](const DelayedEffect& each) { return each.Effect->ID() == effect->ID(); });
    if (!alreadyPending) {
        m_delayedEffects.push_back(first);
    }
    // Repeats follow the first application at steps of the duration. With a delay of 3, 1 second
    // elapsed, a duration of 4 and two repeats, the waits are 2, 6 and 10 seconds.
    for (int i = 1; i <= effect->RepeatCount(); ++i) {
        DelayedEffect repeat = first;
        repeat.RemainingTime =
            delay - initialElapsedTime + static_cast<double>(effect->DurationSeconds() * static_cast<float>(i));
        m_delayedEffects.push_back(repeat);
    }
}

void Spell::UpdateDelayed(double deltaTime) {
    // Runs backwards so that erasing an entry does not shift those still to be visited. Effects
    // added meanwhile go to the end and are not counted down in this pass.
    for (int i = static_cast<int>(m_delayedEffects.size()) - 1; i >= 0; --i) {
        // Beginning an effect can also shorten the list, for instance when it leads to
        // `StopAllEffects`, so the index is checked again.
        if (i >= static_cast<int>(m_delayedEffects.size())) {
            continue;
        }
        m_delayedEffects[i].RemainingTime -= deltaTime;
        if (m_delayedEffects[i].RemainingTime <= 0) {
            // Taken out first: beginning it may trigger more effects of this spell.
            const DelayedEffect due = m_delayedEffects[i];
            m_delayedEffects.erase(m_delayedEffects.begin() + i);
            m_spellEffects.BeginEffect(due.Effect, due.Target.Get(), due.CastPosition, due.CreateVisuals,
                                       due.InitialElapsedTime);
        }
    }
}

void Spell::CheckPassives() {
    const bool alive = Caster().IsAlive();
    // Acts only on the step from dead to alive. `m_wasAlive` starts as true, so a caster that
    // lives from the start triggers nothing here.
    if (!m_wasAlive && alive && IsPassive()) {
        for (const auto* effect : {&m_effect1, &m_effect2}) {
            if (*effect && (*effect)->EndWhenCasterDies()) {
                TriggerEffect(*effect, nullptr, true, -1, 0);
            }
        }
        RecalculateLevelMultipliers();
        SetRunningPassive(true);
    }
    m_wasAlive = alive;
}

void Spell::UpdateTime(double deltaTime) {
    // Holds the spell until the update returns, since an effect may make the owner drop it midway.
    const std::shared_ptr<ASpell> self = weak_from_this().lock();
    UpdateDelayed(deltaTime);
    m_spellEffects.UpdateTime(deltaTime);
    CheckPassives();
}

void Spell::AddTime(double deltaTime) {
    const std::shared_ptr<ASpell> self = weak_from_this().lock();
    UpdateDelayed(deltaTime);
    m_spellEffects.AddTime(deltaTime);
    CheckPassives();
}

bool Spell::HasOngoingEffects() const {
    return !m_delayedEffects.empty() || m_spellEffects.HasOngoingEffects();
}

double Spell::EffectsTimeRemaining() const {
    return HasOngoingEffects() ? m_spellEffects.EffectsTimeRemaining() : 0;
}

int Spell::EffectsGenerators() const {
    // -1 when nothing runs or waits, the value that `OngoingEffect` also uses for an unset room
    // count.
    return HasOngoingEffects() ? m_spellEffects.GeneratorsOnEffects() : -1;
}

double Spell::Duration() const {
    return m_spellEffects.Duration();
}

void Spell::StopAllEffects() {
    ASpell::StopAllEffects();
    // Waiting effects must go too, or they would begin after the stop.
    m_delayedEffects.clear();
    m_spellEffects.StopAllOngoingEffects();
}

void Spell::RecalculateLevelMultipliers() {
    m_spellEffects.RecalculateLevelMultipliers();
}

} // namespace vusk::game
