/*
 * Keeps a flat list of ailment and target pairs, each with its own countdown and tick counter. A
 * hand-over appends pairs, UpdateTime runs the countdowns down, and a pair whose countdown is used
 * up goes to TriggerStatusAilment. That step either applies the effect kinds and rearms the
 * countdown, or erases the pair and ends its visuals. Applying an effect can change the list in
 * the middle of a walk, so indices and references into it are checked again or copied first.
 */
#include "game/spells/StatusAilmentManager.h"

#include "game/app/managers/ManagerCollection.h"
#include "game/events/PVEEventRaidManager.h"
#include "game/gameserver/OnlineServiceManager.h"
#include "game/pvp/PVPAttackRaidManager.h"
#include "game/spells/OngoingEffect.h"
#include "game/spells/SpellEffectDefinition.h"
#include "game/spells/effects/GenerateGoldEffect.h"
#include "game/spells/effects/HealEffect.h"
#include "game/spells/effects/KnockbackEffect.h"
#include "game/spells/effects/NukeEffect.h"
#include "game/spells/effects/ShortenAuditTimerEffect.h"
#include "game/spells/visuals/SpellVisualsManager.h"

namespace vusk::game {
namespace {

engine::Ref<StatusAilmentManager> s_instance;

} // namespace

StatusAilmentManager* StatusAilmentManager::Instance() {
    return s_instance.Get();
}

void StatusAilmentManager::OnCreate() {
    s_instance = this;
}

void StatusAilmentManager::OnDestroy() {
    // Only the registered manager clears the pointer, so a later one that has taken its place
    // stays registered.
    if (s_instance == this) {
        s_instance = nullptr;
    }
}

void StatusAilmentManager::AddStatusAilment(const OngoingEffect& ailment,
                                            const std::vector<engine::Ref<ISpellTarget>>& targets) {
    if (!ailment.Definition) {
        return;
    }
    // The copy is made once per call, and its address also serves TriggerStatusAilment to
    // recognise the ailment after a tick.
    const auto copy = std::make_shared<const OngoingEffect>(ailment);
    for (const auto& target : targets) {
        if (target && target->IsAlive()) {
            m_statusAilments.push_back({copy, target, ailment.Definition->StatusAilmentTotalTicks(),
                                        ailment.Definition->StatusAilmentInterval()});
        }
    }
}

// The index must be valid. Erasing shifts the later pairs down by one, which is why UpdateTime
// walks backwards.
void StatusAilmentManager::RemoveStatusAilment(int refIndex) {
    m_statusAilments.erase(m_statusAilments.begin() + refIndex);
}

bool StatusAilmentManager::ShowingRaidResults() {
    // The results of an attack on another player's dungeon drop every ailment, and so do those of an event raid.
    const auto attacks = PVPAttackRaidManager::Instance();
    if (attacks && attacks->CurrentState() == PVPAttackRaidManager::State::DisplayingRaidResults) {
        return true;
    }
    const auto online = ManagerCollection::Get<OnlineServiceManager>();
    const PVEEventRaidManager* events = online ? online->GetEventRaidManager() : nullptr;
    return events && events->IsOnRozoruradiResults();
}

void StatusAilmentManager::UpdateTime(double deltaTime) {
    // From the last to the first, so that a tick may remove its own pair. A tick's blow may add ailments at the end,
    // past the index walked.
    for (int i = static_cast<int>(m_statusAilments.size()) - 1; i >= 0; --i) {
        // A tick may have removed several pairs, leaving the index past the new end.
        if (i >= static_cast<int>(m_statusAilments.size())) {
            continue;
        }
        if (ShowingRaidResults()) {
            RemoveStatusAilment(i);
            continue;
        }
        m_statusAilments[i].RemainingTime -= deltaTime;
        if (m_statusAilments[i].RemainingTime <= 0) {
            TriggerStatusAilment(i);
        }
    }
}

// The counter drops before it is tested. With 3 ticks and an interval of 2 seconds, the pair acts
// at 2 s (3 to 2) and at 4 s (2 to 1), and is erased at 6 s (1 to 0).
void StatusAilmentManager::TriggerStatusAilment(int refIndex) {
    StatusAilment& pair = m_statusAilments[refIndex];
    --pair.NoOfTicks;
    ISpellTarget* target = pair.Target.Get();
    if (pair.NoOfTicks >= 1 && target && target->IsAlive()) {
        // Copies: a blow may reach hooks that add or end ailments, and move the list.
        const std::shared_ptr<const OngoingEffect> ailment = pair.Ailment;
        const engine::Ref<ISpellTarget> held = pair.Target;
        NukeEffect::TryApplyEffect(*ailment, target);
        // The blow may have destroyed the target, so the weak link is tested again before each use
        // that needs it.
        if (held) {
            HealEffect::TryApplyEffect(*ailment, held.Get());
        }
        if (held) {
            KnockbackEffect::TryApplyEffect(*ailment, held.Get());
        }
        // Gold goes to the player and uses the target only to place its visuals, so a null one may
        // be passed on.
        GenerateGoldEffect::TryApplyEffect(*ailment, held.Get());
        ShortenAuditTimerEffect::TryApplyEffect(*ailment, held.Get());
        // The list may have shrunk or shifted during the effects, and `pair` may dangle by now.
        // The entry is found again by index and rearmed only if it still carries this ailment.
        if (refIndex < static_cast<int>(m_statusAilments.size()) && m_statusAilments[refIndex].Ailment == ailment) {
            m_statusAilments[refIndex].RemainingTime = ailment->Definition->StatusAilmentInterval();
        }
        return;
    }
    // Copied because the erase invalidates `pair`, while the visuals still need its ailment and
    // target.
    const StatusAilment ended = pair;
    RemoveStatusAilment(refIndex);
    if (SpellVisualsManager* visuals = SpellVisualsManager::Instance(); visuals && ended.Target) {
        visuals->EndVisualsForTarget(*ended.Ailment, *ended.Target);
    }
}

} // namespace vusk::game
