#pragma once

#include "base/Random.h"
#include "engine/scene/Component.h"
#include "game/analytics/EconomyTracking.h"
#include "game/app/data/IDataLoader.h"
#include "game/app/managers/IInitialised.h"
#include "game/collectables/ICollectableUtils.h"
#include "game/economy/multipliers/MultiplierTypes.h"
#include "game/rewards/chests/RewardContent.h"

#include <functional>
#include <set>
#include <unordered_map>

namespace vusk::game {

class ArtifactManager;
class CharacterManager;
class LimitedTimeOffer;
class SpellCardManager;
class TrapManager;

/// Owns the reward table, rolls contents from its rows and pays contents into the wallets and the collection.
/// Chests, presents, the inbox, the calendar, missions and offers all roll and pay through it.
///
/// Every roll gives a new content and never changes a row. An id that names no row rolls the first row, the
/// fallback; with an empty table there is nothing to roll, so nobody may roll before the tables have loaded.
class RewardManager final : public engine::Component, public IDataLoadable, public IInitialised {
public:
    using Option = RewardDefinition::CharacterRewardOption;
    /// The option that a row gives for a collectable featured by an offer, of the collectable's rarity.
    using GetOfferRewardsFunction = std::function<std::optional<Option>(const std::string&, Rarity)>;
    /// The collectables of one kind that can still level, the one of an id, and all of them.
    struct CollectableSource {
        std::function<std::vector<std::shared_ptr<ICollectable>>()> unmaxed;
        std::function<std::shared_ptr<ICollectable>(std::string_view)> find;
        std::function<std::vector<std::shared_ptr<ICollectable>>()> all;
    };

    RewardManager();

    void LoadData(IDataLoader& loader) override;
    void Initialise() override;
    void Shutdown() override {}

    const std::unordered_map<std::string, std::shared_ptr<const RewardDefinition>>& RewardLookup() const {
        return m_rewardLookup;
    }
    /// The row of that id, or the fallback row; null only with an empty table.
    std::shared_ptr<const RewardDefinition> FindReward(const std::string& rewardId) const;

    std::shared_ptr<RewardContent> CreateRewardContents(const RewardDefinition& rewardDefinition,
                                                        MultiplierTypes multiplierFilter,
                                                        const LimitedTimeOffer* offer);
    /// An empty content when there is no row at all.
    std::shared_ptr<RewardContent> CreateRewardContents(const std::string& rewardId, MultiplierTypes multiplierFilter,
                                                        const LimitedTimeOffer* offer);

    /// Rolls one kind: the row's options, plus the offer's featured collectable when the offer is of this kind.
    RewardContent::List GetCharacterRewards(std::vector<Option> rewardOptions, const LimitedTimeOffer* offer,
                                            LimitedTimeOfferType characterType,
                                            const GetOfferRewardsFunction& offerRewardsFunc,
                                            const CollectableSource& source, const RewardDefinition& def);
    RewardContent::List GetPetCharacterRewards(const std::vector<Option>& rewardOptions);
    /// Within one call every unnamed option first takes a collectable that no earlier option took. An option of a
    /// rarity with nothing left to draw gives nothing; that is reported unless the whole kind's collectables of the
    /// rarity that can be won are at their highest level, which `collection` (every one of the kind) tells.
    void GenerateCollectableRewards(const std::vector<Option>& rewardOptions,
                                    const std::vector<std::shared_ptr<ICollectable>>& availableCollectables,
                                    const std::vector<std::shared_ptr<ICollectable>>& collection,
                                    const RewardDefinition& def, RewardContent::List& characterRewards);
    /// An entry of an id already in the list adds to it.
    static void AppendCharacterRewardToList(RewardContent::List& characterRewards, const CharacterReward& reward);

    /// Pays the content and saves the profile at once. Poison is not paid: the player has no poison balance.
    void ApplyRewardContents(const RewardContent& contents, EconomyTracking::Context context);
    void ApplyCharacterReward(const CharacterReward& reward);
    void ApplyTrapReward(const CharacterReward& reward);
    void ApplySpellReward(const CharacterReward& reward);
    void ApplyPetReward(const CharacterReward& reward);
    void ApplyArtifactReward(const CharacterReward& reward);
    void ApplyReward(const RewardDefinition& reward, MultiplierTypes multiplierFilter,
                     EconomyTracking::Context context);

    /// For tests and tools: replaces what a data load would read.
    void UseTable(std::shared_ptr<const RewardDatabase> table);
    /// For tests: the owners of the kinds, in place of the managers.
    void UseSources(CollectableSource monsters, CollectableSource traps, CollectableSource spells,
                    CollectableSource artifacts);

private:
    static void ApplyCollectableReward(ICollectable* collectable, const CharacterReward& reward);
    void WarnIfTooFew(const RewardContent::List& rolled, int minimum, const std::vector<Option>& options,
                      const CollectableSource& source, std::string_view exception, std::string_view what,
                      const RewardDefinition& def) const;

    CollectableSource m_monsters;
    CollectableSource m_traps;
    CollectableSource m_spells;
    CollectableSource m_artifacts;
    std::shared_ptr<const RewardDatabase> m_database;
    std::shared_ptr<const RewardDefinition> m_defaultReward;
    /// Only for the two gold draws; every other draw is the engine's.
    vusk::Random m_random;
    std::unordered_map<std::string, std::shared_ptr<const RewardDefinition>> m_rewardLookup;
};

} // namespace vusk::game
