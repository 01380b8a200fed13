/*
 * Takes levelled seconds off the wait for the next audit. Both entry points end in Shorten, which
 * ignores the targets, so a spell with many targets still shortens the countdown once per
 * application.
 */
#include "game/spells/effects/ShortenAuditTimerEffect.h"

#include "game/dungeon/EnvironmentManager.h"
#include "game/raids/AuditManager.h"
#include "game/spells/OngoingEffect.h"
#include "game/spells/SpellEffectDefinition.h"

namespace vusk::game {
namespace {

void Shorten(const OngoingEffect& effect) {
    if (!effect.Definition || effect.Definition->ShortenAuditTimerSeconds() <= 0 ||
        !EnvironmentManager::IsInOwnDungeon()) {
        return;
    }
    // Without an audit manager there is no countdown to move, and the effect passes silently.
    if (const auto audits = AuditManager::Instance()) {
        audits->AddTimeButDontComplete(effect.LevelledMultiply(effect.Definition->ShortenAuditTimerSeconds()));
    }
}

} // namespace

// Whom the spell picked plays no part: there is one countdown.
void ShortenAuditTimerEffect::TryApplyEffect(const OngoingEffect& effect, const SpellTargetingLogic& /*targets*/) {
    Shorten(effect);
}

void ShortenAuditTimerEffect::TryApplyEffect(const OngoingEffect& effect, ISpellTarget* /*target*/) {
    Shorten(effect);
}

} // namespace vusk::game
