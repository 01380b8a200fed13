#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/events/LeaderboardEntry.h"
#include "game/pvp/hub/PVPTabContent.h"

#include <memory>
#include <vector>

namespace vusk::engine {
class Image;
class Sprite;
} // namespace vusk::engine
namespace vusk::Vorlan {
class SmartText;
}

namespace vusk::game {

struct TopEmployeeTier;

/// One leaderboard row: rank, name, points, the tier it stands in, the player's best mark and the subscriber's crown.
class LeaderboardEntryPopulator : public engine::Component {
public:
    static void Describe(engine::Type<LeaderboardEntryPopulator>& type);

    virtual void Populate(const LeaderboardEntry* entry);
    void ShowSpinner();
    /// A tier's ranks: "#1000+" for the last one, otherwise "#1 - #3", with its name before when asked.
    static std::string TierText(const TopEmployeeTier& tier, bool showTierName);
    /// Writes the tier's text; nothing changes without a tier.
    static void PopulateTierText(const TopEmployeeTier* tier, Vorlan::SmartText* text, bool showTierName);

protected:
    engine::Ref<Vorlan::SmartText> m_rankText;
    engine::Ref<Vorlan::SmartText> m_nameText;
    engine::Ref<Vorlan::SmartText> m_pointsText;
    engine::Ref<engine::Node> m_pointsImage;
    engine::Ref<Vorlan::SmartText> m_tierText;
    engine::Ref<engine::Image> m_tierFlag;
    engine::Ref<engine::Node> m_careerBest;
    engine::Ref<engine::Image> m_factionLogo;
    engine::Ref<engine::Node> m_spinner;
    engine::Ref<engine::Node> m_populated;
    engine::Ref<engine::Node> m_crown;
    std::vector<std::shared_ptr<const engine::Sprite>> m_factionLogos;
};

/// The player's own row, with the player's own name, faction and subscription.
class LocalLeaderboardEntryPopulator final : public LeaderboardEntryPopulator {
public:
    static void Describe(engine::Type<LocalLeaderboardEntryPopulator>& type);

    void Populate(const LeaderboardEntry* entry) override;
};

/// The three best rows.
class TopThreeLeaderboardPopulator final : public engine::Component {
public:
    static void Describe(engine::Type<TopThreeLeaderboardPopulator>& type);

    void Populate(const std::vector<std::shared_ptr<LeaderboardEntry>>& rows);

private:
    std::vector<engine::Ref<LeaderboardEntryPopulator>> m_rows;
};

/// The rows from rank 4 on, the player's own in its place, scrolled to show it.
class LeaderboardPopulator final : public engine::Component {
public:
    static void Describe(engine::Type<LeaderboardPopulator>& type);

    void Populate(const std::vector<std::shared_ptr<LeaderboardEntry>>& rows);
    int PlayerIndex() const { return m_playerIndex; }
    int PooledRows() const { return static_cast<int>(m_pool.size()); }

private:
    engine::Ref<LeaderboardEntryPopulator> m_template;
    engine::Ref<LeaderboardEntryPopulator> m_localRow;
    engine::Ref<engine::Node> m_topSpacer;
    engine::Ref<engine::Node> m_bottomSpacer;
    std::vector<engine::Ref<LeaderboardEntryPopulator>> m_pool;
    int m_playerIndex = 0;
};

/// The time left of the current tournament, or of the special event.
class PaydayTimerDisplay final : public engine::Component {
public:
    static void Describe(engine::Type<PaydayTimerDisplay>& type);

private:
    void OnUpdate() override;

    engine::Ref<Vorlan::SmartText> m_timerText;
    bool m_useSpecialEvent = false;
    int m_lastSeconds = -1;
};

/// A hub's leaderboard tab: the top three and the scrolling list of the tournament's rows or the special event's.
class EventLeaderboardTab final : public PVPTabContent {
public:
    static void Describe(engine::Type<EventLeaderboardTab>& type);

    void RefreshTabContent() override;
    void OnFocusingTab() override;
    void OnUnFocusingTab() override;

private:
    engine::Ref<TopThreeLeaderboardPopulator> m_topThree;
    engine::Ref<LeaderboardPopulator> m_list;
    bool m_useSpecialEvent = true;
};

/// One prize tier: its name, its ranks and its chest; the player's own is marked.
class PrizeTierPopulator final : public engine::Component {
public:
    static void Describe(engine::Type<PrizeTierPopulator>& type);

    /// A tier whose prize names no chest shows no chest.
    void Populate(const std::shared_ptr<TopEmployeeTier>& tier, bool useSpecialEvent);
    void SetCurrentTier(bool current);
    void OnChestPressed();

private:
    engine::Ref<Vorlan::SmartText> m_tierName;
    engine::Ref<Vorlan::SmartText> m_tierRange;
    engine::Ref<engine::Image> m_tierIcon;
    engine::Ref<engine::Node> m_currentMarker;
    std::shared_ptr<TopEmployeeTier> m_tier;
    bool m_useSpecialEvent = false;
};

/// A hub's prize tab: each tier of the current event's partition with its chest, the player's marked.
class EventPrizeTab final : public PVPTabContent {
public:
    static void Describe(engine::Type<EventPrizeTab>& type);

    void RefreshTabContent() override;

private:
    engine::Ref<engine::Node> m_rowTemplate;
    engine::Ref<engine::Node> m_container;
    std::vector<engine::Ref<engine::Node>> m_rows;
    bool m_useSpecialEvent = true;
};

} // namespace vusk::game
