#pragma once

#include "engine/animation/AnimatorId.h"
#include "engine/animation/IAnimationStateCompleteListener.h"
#include "engine/scene/Component.h"
#include "game/app/managers/IInitialised.h"
#include "game/economy/generators/CurrencyGeneratorRarity.h"
#include "game/ui/PopupType.h"

#include <array>

namespace vusk::game {

class OnDemandAnimator;

/// Celebrates a location's new trophy with its animation and fanfare, and puts it away as soon as the player looks
/// at anything else: another screen, a popup, another location or a prestige.
class TrophyEarnedDisplay final : public engine::Component,
                                  public IInitialised,
                                  public engine::IAnimationStateCompleteListener {
public:
    static constexpr int INVALID_INDEX = -1;

    static void Describe(engine::Type<TrophyEarnedDisplay>& type);

    void Initialise() override;
    void Shutdown() override;

    void HandleTrophyEarned(int location, CurrencyGeneratorRarity rarity, CurrencyGeneratorRarity roomWasBefore);
    void CancelAndDisableDisplay();
    void ResetTriggers();
    /// The location whose trophy is being shown, or INVALID_INDEX.
    int DisplayingForEnvironmentIndex() const { return m_displayingForEnvironmentIndex; }

    /// The animation ends by itself.
    void OnAnimationComplete(engine::Animator& /*animator*/, const engine::AnimatorStateInfo& /*stateInfo*/,
                             int /*layerIndex*/) override {}

private:
    void OnSectionEntered(PopupType section);
    void OnEnvironmentChanged();
    void OnPrestige();

    engine::Ref<OnDemandAnimator> m_trophiesAnimator;
    /// By rarity; Bronze has none, for a location starts with it.
    std::array<engine::AnimatorId, 4> m_trophyAnimationIds{};
    engine::AnimatorId m_cancelId;
    int m_displayingForEnvironmentIndex = INVALID_INDEX;
};

} // namespace vusk::game
