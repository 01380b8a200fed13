/*
 * Gathers blows and shots through callbacks and answers them together in Step(). The callbacks
 * only queue, so nothing lands in the middle of the raid's own update.
 */
#include "programs/sim/Clips.h"

#include "game/collectables/characters/Defender.h"
#include "game/raids/Projectile.h"
#include "game/raids/Raid.h"
#include "game/raids/RaidManager.h"
#include "game/raids/Raider.h"
#include "game/raids/RaidingParty.h"

#include <algorithm>

namespace vusk::sim {

Clips::Clips(game::RaidManager& raids) {
    raids.OnProjectileAdded.Add(this, [this](game::Projectile& shot) { m_shots.push_back(shot.weak_from_this()); });
}

void Clips::Watch(game::Defender& defender) {
    // A second subscription would queue each blow twice.
    if (std::ranges::find(m_watched, &defender) != m_watched.end()) {
        return;
    }
    m_watched.push_back(&defender);
    defender.Attack.Add(this, [this, &defender] { m_defenderBlows.push_back(&defender); });
}

void Clips::Step(game::Raid& raid) {
    // Empties the queue before the loop, so that a blow struck meanwhile waits for the next step.
    for (game::Defender* defender : std::exchange(m_defenderBlows, {})) {
        defender->HandleAnimDealDamage();
    }
    if (const auto party = raid.Party()) {
        // Loops over a copy, since landing a blow may change the party's list.
        for (const auto& raider : std::vector(party->AliveRaiders())) {
            if (raider->IsAttacking()) {
                raider->HandleAnimDealDamage();
                raider->ResetAttack();
            }
            if (raider->CurrentState() == game::Raider::State::SpecialAttack) {
                raider->OnSpecialAttackComplete();
            }
        }
    }
    // Copied because a continued shot may add another; shots already gone lock to null and are
    // skipped.
    for (const auto& weak : std::vector(m_shots)) {
        if (const auto shot = std::static_pointer_cast<game::Projectile>(weak.lock())) {
            shot->Continue(shot->CurrentState());
        }
    }
    std::erase_if(m_shots, [](const auto& weak) { return weak.expired(); });
}

} // namespace vusk::sim
