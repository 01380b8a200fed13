/*
 * Fills one prize tier's view by following a chain of lookups: the tier's reward gives a chest
 * identifier, that gives a chest definition, and the definition gives the reward whose contents
 * are promised. A link that is missing hides the widgets that depend on it, while name and ranks
 * are still written. Populate stores the tier and the event kind, and OnChestPressed later derives
 * the same chest from them, so a press before the first Populate does nothing. ShowSpinner is the
 * opposite state, which the next Populate with a tier ends.
 */
#include "game/events/views/PrizeTierPopulator.h"

#include "base/Strings.h"
#include "engine/canvas/Image.h"
#include "engine/content/Type.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/collectables/artifacts/Artifact.h"
#include "game/collectables/artifacts/ArtifactManager.h"
#include "game/collectables/characters/CharacterManager.h"
#include "game/collectables/views/CollectablePopulator.h"
#include "game/events/TopEmployeeEvent.h"
#include "game/events/views/LeaderboardEntryPopulator.h"
#include "game/rewards/chests/ChestDefinition.h"
#include "game/rewards/chests/ChestManager.h"
#include "game/rewards/chests/ChestVisualsDatabase.h"
#include "game/rewards/chests/RewardDefinition.h"
#include "game/rewards/chests/RewardManager.h"
#include "game/rewards/chests/views/ChestInfoPopup.h"
#include "game/rewards/chests/views/MonsterChestRarity.h"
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
        .Field("collectableView", &PrizeTierPopulator::m_collectableView)
        .Field("relicImage", &PrizeTierPopulator::m_relicImage)
        .Field("monsterCountText", &PrizeTierPopulator::m_monsterCountText)
        .Field("relicCountText", &PrizeTierPopulator::m_relicCountText)
        .Field("duplicates", &PrizeTierPopulator::m_duplicates)
        .Field("rarityWidgets", &PrizeTierPopulator::m_rarityWidgets)
        .Action("OnChestPressed", &PrizeTierPopulator::OnChestPressed);
}

// An empty string means that there is no prize to look up; both callers test for it before they
// ask the chest manager.
std::string PrizeTierPopulator::ChestId() const {
    if (!m_tier || !m_tier->Reward) {
        return "";
    }
    return m_useSpecialEvent ? Replace(m_tier->Reward->ChestReward, "_reward", "") : m_tier->Reward->ChestReward;
}

// A null tier returns before anything is touched, so a spinner that was showing stays, and so does
// an earlier tier.
void PrizeTierPopulator::Populate(std::shared_ptr<TopEmployeeTier> tier, bool useSpecialEvent) {
    if (!tier) {
        return;
    }
    // Both members must be set before ChestId is called below, since it reads the tier and the
    // event kind from them and not from the arguments.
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
    // A definition can only have come from chests, so chests needs no null check of its own in
    // this branch.
    if (definition && m_tierIcon) {
        const auto& look = chests->Visuals().GetChestForType(definition->Type());
        m_tierIcon->SetSprite(m_useSmallPicture ? look.smallSprite : look.closedSprite);
    }
    for (const auto& widget : m_rarityWidgets) {
        UIExtensions::SetVisible(widget, definition != nullptr);
        if (definition && widget) {
            widget->Initialise(*definition);
        }
    }
    const auto rewards = ManagerCollection::Get<RewardManager>();
    // ShowPromises runs even without a reward, because a null one clears what an earlier tier left
    // on the view. The raw pointer serves for this call alone and is not kept.
    ShowPromises(definition && rewards ? rewards->FindReward(definition->RewardID()).get() : nullptr);
}

void PrizeTierPopulator::ShowPromises(const RewardDefinition* reward) {
    // Dropped first, so that a tier without a named monster does not hand the previous tier's
    // monster to the popup that OnChestPressed opens.
    m_collectable = nullptr;
    const std::vector<std::string> named =
        reward ? reward->CreateListOfSpecificCharacterRewards() : std::vector<std::string>();
    if (!named.empty()) {
        if (const auto characters = ManagerCollection::Get<CharacterManager>()) {
            // Only the first named monster is shown, however many the reward lists.
            m_collectable = characters->GetCollectableById(named.front());
        }
    }
    UIExtensions::SetVisible(m_collectableView, m_collectable != nullptr);
    if (m_collectable && m_collectableView) {
        m_collectableView->Populate(m_collectable);
    }
    UIExtensions::Hide(m_duplicates);
    // A relic that the reward names shows its picture; one drawn from a whole rarity has none to show.
    std::shared_ptr<Artifact> relic;
    if (reward) {
        const auto options = reward->CreateListOfArtifactOptions();
        const auto artifacts = ManagerCollection::Get<ArtifactManager>();
        // Only the first option is looked at. Its ID is used as a relic's identifier just when the
        // option names a specific one.
        if (!options.empty() && options.front().HasSpecifiedCharacter() && artifacts) {
            relic = artifacts->GetArtifactByID(options.front().ID);
        }
    }
    UIExtensions::SetVisible(m_relicImage, relic && relic->Sprite());
    if (relic && relic->Sprite() && m_relicImage) {
        m_relicImage->SetSprite(relic->Sprite());
    }
    // The counts are the least that the reward promises: a minimum of 3 shows "x3", while 0, or no
    // reward at all, hides the text.
    const int monsters = reward ? reward->MinimumSpecificMonsterCollectableRewards() : 0;
    UIExtensions::SetVisible(m_monsterCountText, monsters > 0);
    UIExtensions::SetText(m_monsterCountText.Get(), "x" + std::to_string(monsters));
    const int shards = reward ? reward->ArtifactShardMin() : 0;
    UIExtensions::SetVisible(m_relicCountText, shards > 0);
    UIExtensions::SetText(m_relicCountText.Get(), "x" + std::to_string(shards));
}

void PrizeTierPopulator::SetCurrentTier(bool value) {
    UIExtensions::SetVisible(m_currentTierMarker, value);
}

bool PrizeTierPopulator::IsCurrentTier() const {
    // The marker's own active flag is the only record of the current tier. A view without a marker
    // therefore answers false even after SetCurrentTier(true). The flag is the node's own, so a
    // hidden parent does not change the answer.
    return m_currentTierMarker && m_currentTierMarker->IsActiveSelf();
}

void PrizeTierPopulator::ShowSpinner() {
    UIExtensions::SetVisible(m_spinner, true);
    UIExtensions::SetVisible(m_populated, false);
}

void PrizeTierPopulator::OnChestPressed() {
    const auto chests = ManagerCollection::Get<ChestManager>();
    const std::string chestId = ChestId();
    // The definition is checked before a chest is made, so a tap on a tier whose chest is unknown
    // opens nothing.
    if (!chests || chestId.empty() || !chests->GetChestDefinition(chestId)) {
        return;
    }
    if (auto chest = chests->MakeChest(chestId)) {
        ChestInfoPopup::ShowPopup(*this, std::move(chest), ChestInfoDisplayType::InfoOnly, {}, m_collectable,
                                  m_useSpecialEvent);
    }
}

} // namespace vusk::game
