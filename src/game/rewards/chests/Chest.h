#pragma once

#include "game/analytics/EconomyTracking.h"
#include "game/rewards/chests/ChestDefinition.h"
#include "game/rewards/chests/RewardContent.h"

#include <memory>
#include <vector>

namespace vusk::game {

class LimitedTimeOffer;

/// One chest: a row of the chest table and the contents rolled into it, which wait there until they are collected.
/// ChestManager holds one chest for each row and hands it out again and again; contents are shared pointers, since
/// the pending chest rewards know a content by its identifier.
///
/// Every content put into a chest takes the next number of a counter that all chests share, so identifiers are
/// unique within one run only.
class Chest {
public:
    /// A content with the economy reason under which it will be paid.
    struct ChestReward {
        std::shared_ptr<RewardContent> Content;
        EconomyTracking::Context Context = EconomyTracking::Context::Debug;
    };

    explicit Chest(std::shared_ptr<const ChestDefinition> definition);
    virtual ~Chest() = default;

    const std::shared_ptr<const ChestDefinition>& Definition() const { return m_definition; }
    const std::vector<ChestReward>& Contents() const { return m_contents; }
    std::vector<ChestReward>& Contents() { return m_contents; }
    const LimitedTimeOffer* Offer() const { return m_offer; }
    /// Makes the chest one of the offer's, and keeps the offer alive as long as the chest.
    void KeepOffer(std::shared_ptr<const LimitedTimeOffer> offer) {
        m_offer = offer.get();
        m_keptOffer = std::move(offer);
    }

    EconomyTracking::Context EconomyTrackingContext() const { return m_context; }
    void SetEconomyTrackingContext(EconomyTracking::Context context) { m_context = context; }
    /// Whether the contents are stored as pending until they are collected. Chests bought for real money are not.
    bool IsSaveable() const { return m_isSaveable; }
    void SetIsSaveable(bool saveable) { m_isSaveable = saveable; }

    /// Rolls one fresh content from the row's reward, in place of any contents.
    virtual void CreateChestContents(EconomyTracking::Context context, const LimitedTimeOffer* offer);
    void ClearContents() { m_contents.clear(); }
    /// The one content itself, or a new content that sums them all (every collectable then counts as Appended).
    std::shared_ptr<RewardContent> GetCombinedContent() const;

    /// The next identifier of the counter that all chests share.
    static int NextChestRewardIdentifier() { return s_nextChestRewardID++; }

    /// Prepared and not yet collected, as often as it was prepared. Such a chest is not emptied when its row is
    /// asked for again: the row gets a new chest.
    bool IsAwaitingCollection() const { return m_awaitingCollections > 0; }
    void MarkPrepared() { ++m_awaitingCollections; }
    void MarkCollected() { m_awaitingCollections = std::max(0, m_awaitingCollections - 1); }

protected:
    /// Gives the content the next identifier and appends it.
    void AppendContent(std::shared_ptr<RewardContent> content, EconomyTracking::Context context);

    std::vector<ChestReward> m_contents;
    EconomyTracking::Context m_context = EconomyTracking::Context::Debug;
    const LimitedTimeOffer* m_offer = nullptr;
    std::shared_ptr<const LimitedTimeOffer> m_keptOffer;

private:
    static int s_nextChestRewardID;

    std::shared_ptr<const ChestDefinition> m_definition;
    bool m_isSaveable = true;
    int m_awaitingCollections = 0;
};

/// A chest around contents that are made already, such as an inbox message's or a calendar day's. It never rolls.
class FakeChest final : public Chest {
public:
    /// The content keeps the identifier it carries.
    FakeChest(std::shared_ptr<RewardContent> contents, ChestType type, std::string id, ChestMode mode);
    FakeChest(std::shared_ptr<RewardContent> contents, EconomyTracking::Context context, ChestType type, std::string id,
              ChestMode mode);
    FakeChest(ChestType type, std::string id, ChestMode mode);

    /// Gives the content a fresh identifier.
    void AddContent(std::shared_ptr<RewardContent> content, EconomyTracking::Context context) {
        AppendContent(std::move(content), context);
    }
    void CreateChestContents(EconomyTracking::Context /*context*/, const LimitedTimeOffer* /*offer*/) override {}
};

} // namespace vusk::game
