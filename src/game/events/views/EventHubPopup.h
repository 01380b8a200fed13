#pragma once

#include "engine/scene/Ref.h"
#include "game/events/BotType.h"
#include "game/pvp/PVPHubPopupNew.h"
#include "game/pvp/hub/PVPTabContent.h"
#include "game/pvp/hub/RaidingTabBase.h"

#include <vector>

namespace vusk::engine {
class Animator;
class Image;
class Slider;
} // namespace vusk::engine
namespace vusk::Vorlan {
class SmartText;
}

namespace vusk::game {

class LadderPopulator;
class PVEEventRaidManager;
class RaiderPicker;
class ZVKButton;

/// The special event's hub: the PvP hub's pages and tabs, following the special event instead of the tournament, with
/// its own raiding tab and the ladder of the event's points.
class EventHubPopup final : public PVPHubPopupNew {
public:
    static void Describe(engine::Type<EventHubPopup>& type);

    void Refresh() override;
    bool IsEventFullyLoaded() const override;
    bool HasCurrentEventExpired() const override;
    bool IsEventHubPopup() const override { return true; }

protected:
    void OnCreate() override;
    bool HasEvent() const override;
    std::int64_t CurrentEventID() const override;
    void ListenToEvent(bool listen) override;
};

/// The event hub's main tab: the run's difficulty and price, the free entry's clock, the assaults left, and the way
/// from the first tap through the party to the assault; the raid-key side that the PvP hub's tab has too; and, once, a
/// few pages that tell a new player what it is.
class EventHubRaidingTab final : public RaidingTabBase {
public:
    static constexpr const char* SHOWN_PAGINATED_POPUP_KEY = "ShownPaginatedPopupKey";
    static constexpr const char* SHOWN_PAGINATED_POPUP_VALUE = "Yes";

    static void Describe(engine::Type<EventHubRaidingTab>& type);

    RaiderPicker* GetRaiderPicker() const { return m_attackerPicker.Get(); }
    BotType CurrentDifficulty() const { return m_currentDifficulty; }

    void Initialise() override;
    void RefreshTabContent() override;
    void ToggleVisiblity(bool visible) override;

    void StartRaidClicked();
    void RaiderPickerReadyClicked();
    void DefenceButtonClicked() { EnterDefenceSetup(); }
    void CollectDefenseResultsClicked() { CollectDefenseResults(); }
    void DifficultyChange(bool isLeft);
    void TogglePaginatedPopup(bool state);
    void PaginatedPopupNext();
    void PaginatedPopupPrev();
    bool CanStartRaid() const;
    static std::string DifficultyToLoc(BotType difficulty);

protected:
    const LeaderboardEventManagerBase* DefenceResultsManager() const override;

private:
    void OnUpdate() override;
    engine::Routine StartRaid();
    engine::Routine Launch();
    void ShowPage(int page);
    void UpdateDifficultyLooks();

    engine::Ref<RaiderPicker> m_attackerPicker;
    engine::Ref<Vorlan::SmartText> m_difficultyLeftText;
    engine::Ref<Vorlan::SmartText> m_difficultyMidText;
    engine::Ref<Vorlan::SmartText> m_difficultyRightText;
    engine::Ref<engine::Animator> m_difficultySelectAnimator;
    engine::Ref<Vorlan::SmartText> m_assaultsRemainingText;
    engine::Ref<ZVKButton> m_assaultOngoingButton;
    engine::Ref<ZVKButton> m_assaultStartButton;
    std::vector<engine::Ref<engine::Node>> m_freeAssaultCostObjects;
    std::vector<engine::Ref<Vorlan::SmartText>> m_lotusAssaultCostTexts;
    engine::Ref<engine::Node> m_freeTimer;
    engine::Ref<Vorlan::SmartText> m_freeTimerText;
    engine::Ref<engine::Node> m_normalDifficultyBG;
    engine::Ref<engine::Node> m_hardDifficultyBG;
    engine::Ref<engine::Node> m_lunaticDifficultyBG;
    engine::Ref<engine::Node> m_paginatedPopupParent;
    engine::Ref<engine::Node> m_paginatedPopupPrevBtn;
    engine::Ref<engine::Node> m_paginatedPopupNextBtn;
    engine::Ref<engine::Node> m_paginatedPopupCloseBtn;
    std::vector<engine::Ref<engine::Node>> m_paginatedPopupPages;
    std::vector<engine::Ref<engine::Image>> m_chestDifficulty;
    engine::Ref<engine::Image> m_displayedChest;
    engine::Ref<Vorlan::SmartText> m_plusPoints;
    int m_paginatedPopupCurrentPage = 0;
    BotType m_currentDifficulty = BotType::Easy;
    engine::RoutineHandle m_starting;
    bool m_launching = false;
};

/// The event hub's ladder: every step with its chest, the next one with the bar towards it, and the claim of all
/// that are reached.
class EventHubLadderTab final : public PVPTabContent {
public:
    static void Describe(engine::Type<EventHubLadderTab>& type);

    void Populate() override;
    void RefreshTabContent() override { Populate(); }
    void Claim();

private:
    engine::Routine ClaimRoutine();

    engine::Ref<engine::Node> m_rungContainer;
    engine::Ref<LadderPopulator> m_rungTemplate;
    engine::Ref<LadderPopulator> m_nextRung;
    engine::Ref<Vorlan::SmartText> m_scoreText;
    engine::Ref<engine::Slider> m_progressBar;
    engine::Ref<Vorlan::SmartText> m_progressCounter;
    std::vector<engine::Ref<LadderPopulator>> m_rungs;
    bool m_claiming = false;
};

} // namespace vusk::game
