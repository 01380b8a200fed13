#include "game/events/views/PrizeTierPopulator.h"

#include "base/Strings.h"
#include "engine/canvas/Image.h"
#include "engine/content/Type.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/events/TopEmployeeEvent.h"
#include "game/events/views/LeaderboardEntryPopulator.h"
#include "game/rewards/chests/ChestDefinition.h"
#include "game/rewards/chests/ChestManager.h"
#include "game/rewards/chests/ChestVisualsDatabase.h"
#include "game/rewards/chests/views/ChestInfoPopup.h"
#include "game/ui/localisation/LocalisationStrings.h"
#include "game/ui/widgets/UIExtensions.h"
#include "vorlan/ui/text/SmartText.h"

namespace vusk::game {

void PrizeTierPopulator::Describe(engine::Type<PrizeTierPopulator>& type) {
    type.Field("tierNameText", &PrizeTierPopulator::m_tierNameText)
        .Field("tierRangeText", &PrizeTierPopulator::m_tierRangeText)
        .Field("tierIcon", &PrizeTierPopulator::m_tierIcon)
        .Field("useSmallPicture", &PrizeTierPopulator::m_useSmallPicture)
        .Field("spinner", &PrizeTierPopulator::m_spinner)
        .Field("populated", &PrizeTierPopulator::m_populated)
        .Field("currentTierMarker", &PrizeTierPopulator::m_currentTierMarker)
        .Action("OnChestPressed", &PrizeTierPopulator::OnChestPressed);
}

std::string PrizeTierPopulator::ChestId() const {
    if (!m_tier || !m_tier->Reward) {
        return "";
    }
    return m_useSpecialEvent ? Replace(m_tier->Reward->ChestReward, "_reward", "") : m_tier->Reward->ChestReward;
}

void PrizeTierPopulator::Populate(std::shared_ptr<TopEmployeeTier> tier, bool useSpecialEvent) {
    if (!tier) {
        return;
    }
    m_tier = std::move(tier);
    m_useSpecialEvent = useSpecialEvent;
    UIExtensions::SetVisible(m_spinner, false);
    UIExtensions::SetVisible(m_populated, true);
    UIExtensions::SetLocalisedText(m_tierNameText.Get(), LocalisationStrings::GetTournamentTierName(m_tier->ID));
    LeaderboardEntryPopulator::PopulateTierText(m_tier.get(), m_tierRangeText.Get(), false);
    const auto chests = ManagerCollection::Get<ChestManager>();
    const std::string chestId = ChestId();
    const auto definition = chests && !chestId.empty() ? chests->GetChestDefinition(chestId) : nullptr;
    UIExtensions::SetVisible(m_tierIcon, definition != nullptr);
    if (definition && m_tierIcon) {
        const auto& look = chests->Visuals().GetChestForType(definition->Type());
        m_tierIcon->SetSprite(m_useSmallPicture ? look.smallSprite : look.closedSprite);
    }
}

void PrizeTierPopulator::SetCurrentTier(bool value) {
    UIExtensions::SetVisible(m_currentTierMarker, value);
}

bool PrizeTierPopulator::IsCurrentTier() const {
    return m_currentTierMarker && m_currentTierMarker->IsActiveSelf();
}

void PrizeTierPopulator::ShowSpinner() {
    UIExtensions::SetVisible(m_spinner, true);
    UIExtensions::SetVisible(m_populated, false);
}

void PrizeTierPopulator::OnChestPressed() {
    const auto chests = ManagerCollection::Get<ChestManager>();
    const std::string chestId = ChestId();
    if (!chests || chestId.empty() || !chests->GetChestDefinition(chestId)) {
        return;
    }
    if (auto chest = chests->MakeChest(chestId)) {
        ChestInfoPopup::ShowPopup(*this, std::move(chest), ChestInfoDisplayType::InfoOnly, {}, nullptr,
                                  m_useSpecialEvent);
    }
}

} // namespace vusk::game
