#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/app/managers/IUpdatable.h"
#include "game/spells/ISpellTarget.h"

#include <memory>
#include <vector>

namespace vusk::game {

class OngoingEffect;

/// Repeats an ailment (poison, a slow burn, a heal over time) on each of its targets at the row's interval, and acts
/// on each tick with the one-target forms of the effect kinds. An ailment of N ticks acts N - 1 times: at the end of
/// each interval but the last, which only ends it. Nothing acts at the hand-over.
///
/// It owns its pairs; the pairs of one hand-over share one copy of the effect, so they tick on after the spell's own
/// effect has ended. Targets are linked weakly: one that has gone or died ends its pair at its next tick. Time away
/// does not advance ailments, and the results of an attack or an event raid drop them all.
class StatusAilmentManager final : public engine::Component, public IUpdatable {
public:
    /// One ailment on one target.
    struct StatusAilment {
        std::shared_ptr<const OngoingEffect> Ailment;
        engine::Ref<ISpellTarget> Target;
        int NoOfTicks = 0;
        double RemainingTime = 0;
    };

    /// The manager of the running game, or null; then ailments do nothing at all.
    static StatusAilmentManager* Instance();

    /// Starts the ailment on each target that is there and alive.
    void AddStatusAilment(const OngoingEffect& ailment, const std::vector<engine::Ref<ISpellTarget>>& targets);
    void RemoveStatusAilment(int refIndex);
    const std::vector<StatusAilment>& StatusAilments() const { return m_statusAilments; }

    void UpdateTime(double deltaTime) override;
    /// Ailments stand still while the player is away.
    void AddTime(double /*deltaTime*/) override {}

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void TriggerStatusAilment(int refIndex);
    static bool ShowingRaidResults();

    std::vector<StatusAilment> m_statusAilments;
};

} // namespace vusk::game
