#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace vusk::engine {
class Image;
}
namespace vusk::Vorlan {
class SmartText;
}

namespace vusk::game {

class EventLadderDefinition;
class PVEEventRaidManager;

/// One step of the event's ladder: the points that reach it, the chest it pays, and whether it waits to be claimed
/// or was claimed.
class LadderPopulator final : public engine::Component {
public:
    static void Describe(engine::Type<LadderPopulator>& type);

    void Populate(const EventLadderDefinition* definition, int index);
    void Depopulate();
    /// The claim button of a step claims every step that is reached, through the ladder tab that holds it.
    void Claim();
    /// Shows the first step that is not both reached and claimed, and gives the bar's fill towards it: 1 once it is
    /// reached. Every step done leaves the view empty.
    float ShowNextStep(const PVEEventRaidManager& events);
    /// The index of that step, -1 when all are done.
    static int NextStepIndex(const PVEEventRaidManager& events);

private:
    engine::Ref<Vorlan::SmartText> m_title;
    engine::Ref<Vorlan::SmartText> m_points;
    engine::Ref<engine::Image> m_chestIcon;
    engine::Ref<engine::Node> m_claimed;
    engine::Ref<engine::Node> m_claimButton;
    engine::Ref<engine::Node> m_nextReward;
};

} // namespace vusk::game
