#include "game/events/views/LadderPopulator.h"

#include "engine/canvas/Image.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/events/EventRaidManager.h"
#include "game/events/views/EventHubPopup.h"
#include "game/rewards/chests/ChestManager.h"
#include "game/rewards/chests/ChestVisualsDatabase.h"
#include "game/ui/localisation/LocalisationStrings.h"
#include "game/ui/widgets/UIExtensions.h"
#include "vorlan/localisation/Localisation.h"
#include "vorlan/ui/text/SmartText.h"

namespace vusk::game {

using namespace UIExtensions;

void LadderPopulator::Describe(engine::Type<LadderPopulator>& type) {
    type.Field("title", &LadderPopulator::m_title)
        .Field("points", &LadderPopulator::m_points)
        .Field("chestIcon", &LadderPopulator::m_chestIcon)
        .Field("claimed", &LadderPopulator::m_claimed)
        .Field("claimButton", &LadderPopulator::m_claimButton)
        .Field("nextReward", &LadderPopulator::m_nextReward)
        .Action("Claim", &LadderPopulator::Claim);
}

void LadderPopulator::Claim() {
    if (auto* tab = GetComponentInParent<EventHubLadderTab>(engine::Search::All)) {
        tab->Claim();
    }
}

void LadderPopulator::Populate(const EventLadderDefinition* definition, int index) {
    Hide(m_chestIcon);
    if (!definition) {
        return;
    }
    if (m_points) {
        m_points->SetText(std::to_string(definition->RequiredPoints()) + " " +
                          Vorlan::Localisation::Translate("PVP_POINT_SHORT"));
    }
    const auto chests = ManagerCollection::Get<ChestManager>();
    const auto chest = chests ? chests->GetChestDefinition(definition->EventChestID()) : nullptr;
    if (chest) {
        if (m_title) {
            m_title->SetText(LocalisationStrings::GetFullChestName(chest->Type(), chest->GetChestMode()));
        }
        if (m_chestIcon) {
            m_chestIcon->SetSprite(chests->Visuals().GetClosedSpriteForChestType(chest->Type()));
            Show(m_chestIcon);
        }
    } else if (m_title) {
        m_title->SetText("");
    }
    const auto events = ManagerCollection::Get<PVEEventRaidManager>();
    const bool claimed = events && events->IsClaimed(index);
    const bool reached = events && events->GetTotalPoints() >= definition->RequiredPoints();
    Show(m_nextReward);
    SetVisible(m_claimed, claimed);
    SetVisible(m_claimButton, reached && !claimed);
}

void LadderPopulator::Depopulate() {
    Hide(m_chestIcon);
    Hide(m_claimed);
    Hide(m_claimButton);
    Hide(m_nextReward);
    if (m_title) {
        m_title->SetText("");
    }
    if (m_points) {
        m_points->SetText("");
    }
}

int LadderPopulator::NextStepIndex(const PVEEventRaidManager& events) {
    const auto& ladder = events.Ladder();
    const int total = events.GetTotalPoints();
    for (int i = 0; i < static_cast<int>(ladder.size()); ++i) {
        if (!(events.IsClaimed(i) && total >= ladder[i]->RequiredPoints())) {
            return i;
        }
    }
    return -1;
}

float LadderPopulator::ShowNextStep(const PVEEventRaidManager& events) {
    Depopulate();
    const int next = NextStepIndex(events);
    if (next < 0) {
        return 1;
    }
    const auto& ladder = events.Ladder();
    Populate(ladder[next].get(), next);
    const int total = events.GetTotalPoints();
    const int required = ladder[next]->RequiredPoints();
    const int previous = next > 0 ? ladder[next - 1]->RequiredPoints() : 0;
    if (total >= required || required <= previous) {
        return 1;
    }
    return static_cast<float>(total - previous) / static_cast<float>(required - previous);
}

} // namespace vusk::game
