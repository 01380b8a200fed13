#pragma once

#include "engine/content/Asset.h"
#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/collectables/CollectableTypes.h"

#include <memory>
#include <string>
#include <vector>

namespace vusk::engine {
class Image;
class Sprite;
} // namespace vusk::engine
namespace vusk::Vorlan {
class SmartText;
}

namespace vusk::game {

class CollectionRarityPopulator;
class DailyLoginDefinition;
class DailyLoginManager;
class DailyLoginScreen;

/// One day of the calendar: its number, what its chest gives above all, and whether it is claimed, ready or still
/// counting down. The calendar's last day keeps its mystery.
class DailyLoginItem final : public engine::Component {
public:
    static void Describe(engine::Type<DailyLoginItem>& type);

    void Initialize(DailyLoginScreen& screen) { m_screen = &screen; }
    /// `day` and `nextRewardIndex` count from the first day of the cycle; `special` marks the calendar's last day.
    void Populate(const std::string& rewardID, int day, int nextRewardIndex, double timeRemaining, bool special);
    void ClaimButtonPressed();
    bool IsClaimed() const { return m_isClaimed; }

private:
    void PopulateReward(const std::string& rewardID, bool claimed, bool special);

    engine::Ref<Vorlan::SmartText> m_dayNumberText;
    engine::Ref<engine::Image> m_backgroundImage;
    engine::Ref<engine::Image> m_rewardImage;
    engine::Ref<Vorlan::SmartText> m_gemsText;
    engine::Ref<CollectionRarityPopulator> m_rarityPopulater;
    engine::Ref<engine::Node> m_readyToClaimContainer;
    engine::Ref<engine::Node> m_timerContainer;
    engine::Ref<Vorlan::SmartText> m_timerText;
    engine::Ref<engine::Node> m_claimedContainer;
    /// Stands in for a closed gift box once its day is claimed.
    engine::Asset<engine::Sprite> m_claimedImage;
    DailyLoginScreen* m_screen = nullptr;
    /// The tile tells once that it is ready to collect, however often it is filled.
    bool m_ctaImpressionSent = false;
    bool m_isClaimed = false;
};

/// The calendar of the daily login: seven day tiles and a title line. It follows the daily login and refreshes the
/// next day every frame, so the countdown runs and the day turns ready by itself. A tap on the ready day claims it.
class DailyLoginScreen final : public engine::Component {
public:
    /// The picture of a day whose chest gives above all this kind (and, for collectables, this rarity).
    struct VisualIconMap {
        static void Describe(engine::Type<VisualIconMap>& type);

        CollectableType Type = CollectableType::Unknown;
        game::Rarity Rarity = game::Rarity::None;
        engine::Asset<engine::Sprite> Image;
    };

    static void Describe(engine::Type<DailyLoginScreen>& type);

    void NewDailyLoginCalendarStarted();
    void Populate();
    void ClaimButtonPressed();

    engine::Color BackgroundRewardColorNormal() const { return m_normal; }
    engine::Color BackgroundRewardColorClaimed() const { return m_claimed; }
    engine::Color BackgroundRewardColorTimer() const { return m_timer; }
    engine::Color BackgroundRewardColorReadyToClaim() const { return m_ready; }
    engine::Color BackgroundRewardTitleClaimedTextColor() const { return m_titleClaimed; }
    engine::Color BackgroundRewardTitleUnclaimedTextColor() const { return m_titleUnclaimed; }
    engine::Color BackgroundRewardRewardClaimedColor() const { return m_rewardClaimed; }
    engine::Color BackgroundRewardRewardUnclaimedColor() const { return m_rewardUnclaimed; }
    const std::vector<VisualIconMap>& RewardImageList() const { return m_rewardImageList; }

private:
    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy() override;
    double Remaining() const;
    int FirstDay() const;

    engine::Ref<Vorlan::SmartText> m_titleTimerText;
    std::vector<VisualIconMap> m_rewardImageList;
    std::vector<engine::Ref<DailyLoginItem>> m_items;
    engine::Color m_normal;
    engine::Color m_claimed;
    engine::Color m_timer;
    engine::Color m_ready;
    engine::Color m_titleClaimed;
    engine::Color m_titleUnclaimed;
    engine::Color m_rewardClaimed;
    engine::Color m_rewardUnclaimed;

    engine::Ref<DailyLoginManager> m_manager;
    std::shared_ptr<const DailyLoginDefinition> m_currentDefinition;
    double m_nextRewardTimeStamp = 0;
    int m_nextIndex = 0;
};

} // namespace vusk::game
