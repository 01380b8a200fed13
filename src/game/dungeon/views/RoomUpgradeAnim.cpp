/*
 * Compares a room's rarity and star count with those last seen and triggers the matching
 * animation. ForceCurrentState takes over the present values without an upgrade; CheckUpgrade
 * reacts to a difference.
 */
#include "game/dungeon/views/RoomUpgradeAnim.h"

#include "engine/animation/Animator.h"
#include "game/economy/generators/CurrencyGenerator.h"

namespace vusk::game {

void RoomUpgradeAnim::Describe(engine::Type<RoomUpgradeAnim>& type) {
    type.Field("animator", &RoomUpgradeAnim::m_animator);
}

void RoomUpgradeAnim::Initialise(CurrencyGenerator& generator) {
    m_generator = &generator;
    ForceCurrentState();
}

bool RoomUpgradeAnim::IsReady() const {
    // Both methods below dereference the animator and the current level on the strength of this
    // test.
    return m_animator && m_animator->IsInitialised() && m_generator && m_generator->CurrentLevel();
}

void RoomUpgradeAnim::OnEnable() {
    if (m_generator) {
        ForceCurrentState();
    }
}

void RoomUpgradeAnim::ForceCurrentState() {
    if (!IsReady()) {
        return;
    }
    const auto& level = *m_generator->CurrentLevel();
    // A trigger still pending from before would play over the forced state.
    m_animator->ResetTrigger("2xSpeed");
    m_animator->ResetTrigger("Upgrade");
    m_animator->SetBool("ForceState", true);
    m_animator->SetInteger("Rarity", static_cast<int>(level.Rarity()));
    m_roomRarity = level.Rarity();
    m_lastStars = level.StarCount();
}

void RoomUpgradeAnim::CheckUpgrade() {
    if (!IsReady()) {
        return;
    }
    const auto& level = *m_generator->CurrentLevel();
    if (level.Rarity() != m_roomRarity) {
        m_animator->SetTrigger("Upgrade");
        m_animator->SetBool("ForceState", false);
        m_animator->SetInteger("Rarity", static_cast<int>(level.Rarity()));
        m_roomRarity = level.Rarity();
    }
    // Tested apart from the rarity, so one level-up can set both triggers; going from 2 to 3 stars
    // within a rarity sets only "2xSpeed".
    if (level.StarCount() != m_lastStars) {
        m_animator->SetTrigger("2xSpeed");
        m_animator->SetBool("ForceState", false);
        m_lastStars = level.StarCount();
    }
}

} // namespace vusk::game
