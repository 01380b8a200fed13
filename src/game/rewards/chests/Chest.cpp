/*
 * Fills chests and hands out what they hold. A normal chest asks the RewardManager for one content
 * and files it through AppendContent, which numbers it; a FakeChest takes finished contents, and
 * its constructors bypass that numbering.
 */
#include "game/rewards/chests/Chest.h"

#include "game/app/managers/ManagerCollection.h"
#include "game/economy/multipliers/MultiplierTypes.h"
#include "game/rewards/chests/RewardManager.h"

namespace vusk::game {

int Chest::s_nextChestRewardID = 0;

Chest::Chest(std::shared_ptr<const ChestDefinition> definition) : m_definition(std::move(definition)) {
    m_contents.reserve(1);
}

void Chest::CreateChestContents(EconomyTracking::Context context, const LimitedTimeOffer* offer) {
    m_context = context;
    // Borrowed only: KeepOffer is what shares ownership, so this offer must outlive its use
    // through Offer().
    m_offer = offer;
    m_contents.clear();
    // Every online production multiplier counts toward the gold, except that of presents.
    constexpr auto filter =
        MultiplierTypes::Spell | MultiplierTypes::Trophy | MultiplierTypes::Wheel | MultiplierTypes::OnlyOnline;
    const auto rewards = ManagerCollection::Get<RewardManager>();
    // Without a RewardManager the chest gets an empty content, so it still holds exactly one
    // entry.
    auto content = rewards ? rewards->CreateRewardContents(m_definition->RewardID(), filter, offer)
                           : std::make_shared<RewardContent>();
    AppendContent(std::move(content), m_context);
}

void Chest::AppendContent(std::shared_ptr<RewardContent> content, EconomyTracking::Context context) {
    // The content must not be null, and it is numbered before the move below empties the pointer.
    content->SetChestRewardIdentifier(NextChestRewardIdentifier());
    m_contents.push_back({std::move(content), context});
}

std::shared_ptr<RewardContent> Chest::GetCombinedContent() const {
    // A single content is returned itself, so changes to it reach the chest. With none or several
    // the caller gets a new object, empty if the chest is.
    if (m_contents.size() == 1) {
        return m_contents.front().Content;
    }
    auto combined = std::make_shared<RewardContent>();
    for (const ChestReward& reward : m_contents) {
        combined->AddContents(*reward.Content);
    }
    return combined;
}

FakeChest::FakeChest(std::shared_ptr<RewardContent> contents, ChestType type, std::string id, ChestMode mode)
    : FakeChest(type, std::move(id), mode) {
    // Entry and chest both stay under Debug here; the next constructor sets its context on both.
    m_contents.push_back({std::move(contents), EconomyTracking::Context::Debug});
}

FakeChest::FakeChest(std::shared_ptr<RewardContent> contents, EconomyTracking::Context context, ChestType type,
                     std::string id, ChestMode mode)
    : FakeChest(type, std::move(id), mode) {
    m_context = context;
    m_contents.push_back({std::move(contents), context});
}

FakeChest::FakeChest(ChestType type, std::string id, ChestMode mode)
    : Chest(std::make_shared<FakeChestDefinition>(std::move(id), type, mode)) {}

} // namespace vusk::game
