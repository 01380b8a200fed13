/*
 * Decides when a spell casts and keeps its two cast times, leaving the effect itself to
 * ActivateSpell. Game events come in through CastIfTrigger and the passing of time through
 * OnTimer. Both lead to Cast, which checks the refusals, then the nesting limit, then the
 * cool-down and the success rolls in CountCasts. m_nextCastTime is the gate that CountCasts tests,
 * and m_prevCastTime is where catch-up measures from, so code that sets one has to consider the
 * other.
 */
#include "game/spells/ASpell.h"

#include "base/Random.h"
#include "engine/Engine.h"
#include "game/app/time/ZVKTime.h"
#include "game/collectables/characters/Defender.h"
#include "game/spells/SpellCastDepth.h"
#include "game/spells/SpellDefinition.h"
#include "game/spells/SpellHelper.h"
#include "vorlan/core/ZVKLog.h"
#include "vorlan/storage/DictionaryValue.h"

#include <algorithm>
#include <cmath>

namespace vusk::game {

ASpell::ASpell(ISpellCaster& caster, std::shared_ptr<const SpellDefinition> definition)
    : m_caster(caster), m_definition(std::move(definition)) {
    const DateTime now = ZVKTime::UtcNow();
    m_nextCastTime = now;
    // Puts the last cast one whole cool-down back, so a new spell is ready at once and has one
    // roll due, not several. During construction this call reaches ASpell's own TotalCooldown,
    // even if a subclass overrides it.
    m_prevCastTime = now.AddSeconds(-TotalCooldown());
}

double ASpell::TotalCooldown() const {
    return m_definition->CooldownSeconds();
}

double ASpell::RemainingCooldown() const {
    return std::max(0.0, (m_nextCastTime - ZVKTime::UtcNow()).TotalSeconds());
}

bool ASpell::IsPassive() const {
    return TotalCooldown() <= 0 && SpellHelper::IsConstantCast(m_caster, *m_definition);
}

bool ASpell::CanSaveProfile() const {
    return TotalCooldown() > 0 && SpellHelper::IsConstantCast(m_caster, *m_definition);
}

void ASpell::CastIfTrigger(SpellCastTrigger trigger, ISpellTarget* target, double initialElapsedTime) {
    if (trigger == m_definition->CastTrigger()) {
        Cast(target, trigger, initialElapsedTime);
    }
}

bool ASpell::IsRefused(SpellCastTrigger trigger) const {
    const auto* defender = dynamic_cast<const Defender*>(&m_caster);
    // Rage comes before the test for death, so a raging defender's OnDeath spell is refused too.
    if (defender && defender->InRageMode()) {
        return true;
    }
    if (SpellHelper::CasterIsDead(m_caster) && trigger != SpellCastTrigger::OnDeath) {
        return true;
    }
    // The test above lets OnDeath through for a dead caster; this one stops it again while the
    // defender can still be revived.
    if (defender && defender->KilledButCanRevive()) {
        return true;
    }
    return m_definition->TargetLocation() == SpellTargetLocation::EnemyDungeon && m_caster.Team() == Teams::Enemy;
}

int ASpell::CountCasts(SpellCastTrigger /*trigger*/) {
    const DateTime now = ZVKTime::UtcNow();
    const double cooldown = TotalCooldown();
    if (cooldown > 0 && now < m_nextCastTime) {
        return 0;
    }
    // Only a spell that fires by itself catches up on the casts it missed; any other rolls once, and its whole
    // cool-down follows.
    int rolls = 1;
    double leftover = 0;
    if (cooldown > 0 && SpellHelper::IsConstantCast(m_caster, *m_definition)) {
        // For a cool-down of 10 seconds and 35 seconds since the last cast, rolls is 3 and
        // leftover is 5, so the next cast is due in 5 seconds rather than 10. The lower bound of 1
        // matters when a profile had no stored times: both times are then now, elapsed is near 0,
        // and one roll is still made.
        const double elapsed = (now - m_prevCastTime).TotalSeconds();
        // Clamped before the conversion: a clock set years ahead must not overflow the count.
        rolls = static_cast<int>(std::clamp(elapsed / cooldown, 1.0, double{MAX_CATCH_UP_CASTS}));
        leftover = std::max(elapsed - cooldown * rolls, 0.0);
    }
    int successes = 0;
    for (int i = 0; i < rolls; ++i) {
        if (engine::GameRandom().Value() <= m_definition->SuccessChance()) {
            ++successes;
        }
    }
    // Set whatever the rolls gave: a spell that fails its roll waits out the cool-down as well.
    m_nextCastTime = now.AddSeconds(cooldown - leftover);
    return successes;
}

void ASpell::Cast(ISpellTarget* target, SpellCastTrigger trigger, double initialElapsedTime) {
    const bool passive = IsPassive();
    if (IsRefused(trigger)) {
        return;
    }
    // Spells that wake each other without a cool-down (a blow that heals, a heal that strikes) would loop for ever;
    // past the nesting limit the inner cast is dropped, before it rolls or starts its cool-down.
    if (!SpellCastDepth::HasRoom()) {
        Vorlan::ZVKLog::Warning("The spell {0} was not cast: too many casts set each other off", m_definition->ID());
        return;
    }
    const SpellCastDepth depth;
    // A passive spell skips CountCasts, so it neither rolls for success nor starts a cool-down.
    const int count = std::clamp(passive ? 1 : CountCasts(trigger), 0, MAX_CATCH_UP_CASTS);
    // A hook of the cast may take this spell from its owner; stay alive until the cast is done.
    const std::shared_ptr<ASpell> self = weak_from_this().lock();
    for (int i = 0; i < count; ++i) {
        m_prevCastTime = ZVKTime::UtcNow().AddSeconds(-initialElapsedTime);
        if (passive) {
            // Set after the refusals, so a passive spell that was refused is not marked as running
            // and OnTimer tries it again.
            m_isRunningPassive = true;
        } else {
            m_caster.OnSpellCast(*this);
        }
        ActivateSpell(target, initialElapsedTime);
    }
}

void ASpell::OnTimer() {
    if (!SpellHelper::IsConstantCast(m_caster, *m_definition)) {
        return;
    }
    if (IsPassive()) {
        if (!m_isRunningPassive) {
            Cast(nullptr, m_definition->CastTrigger(), 0);
        }
    } else if (ZVKTime::UtcNow() >= m_nextCastTime) {
        Cast(nullptr, m_definition->CastTrigger(), 0);
    }
}

// Starts the effects again as if the last cast had gone on running. The elapsed time is worked out
// before Cast runs: for a cast made 4 seconds ago it passes 4, and Cast sets m_prevCastTime to 4
// seconds before now, where it already was.
void ASpell::Recast() {
    StopAllEffects();
    // Opens the cool-down gate, which would otherwise make CountCasts return 0 for a spell that is
    // still cooling down.
    m_nextCastTime = m_prevCastTime;
    CastIfTrigger(SpellCastTrigger::Castable, nullptr, (ZVKTime::UtcNow() - m_prevCastTime).TotalSeconds());
}

// Starts a full cool-down from now without casting or rolling.
void ASpell::EnterCooldown() {
    m_prevCastTime = ZVKTime::UtcNow();
    m_nextCastTime = m_prevCastTime.AddSeconds(TotalCooldown());
}

void ASpell::SaveProfile(Vorlan::DictionaryValue& profileData) const {
    if (CanSaveProfile()) {
        SaveCastTimes(profileData);
    }
}

void ASpell::LoadProfile(const Vorlan::DictionaryValue* profileData) {
    if (CanSaveProfile()) {
        LoadCastTimes(profileData);
    }
}

void ASpell::SaveCastTimes(Vorlan::DictionaryValue& profileData) const {
    profileData.BulkSet("NextCastTime", m_nextCastTime);
    profileData.BulkSet("PrevCastTime", m_prevCastTime);
}

void ASpell::LoadCastTimes(const Vorlan::DictionaryValue* profileData) {
    const DateTime now = ZVKTime::UtcNow();
    // With no profile, or none of these keys in it, the spell is ready at once and has no missed
    // time to catch up on.
    m_nextCastTime = profileData ? profileData->Get<DateTime>("NextCastTime", now) : now;
    m_prevCastTime = profileData ? profileData->Get<DateTime>("PrevCastTime", now) : now;
}

} // namespace vusk::game
