#pragma once

#include "engine/math/Vec.h"
#include "engine/scene/Component.h"
#include "game/app/managers/IInitialised.h"
#include "game/raids/AuditManager.h"

namespace vusk::engine {
class Image;
}

namespace vusk::Vorlan {
class SmartText;
}

namespace vusk::game {

class CharacterBounds;
class IGameAreaState;
class Raid;

/// The button over the location where the next audit comes: the countdown to it, the wave it brings, colours by the
/// rarity of its first hero and a crown when a prince rides with it. A tap starts the audit at once, free when the
/// countdown has run out and otherwise for gems by the second left, which needs the store to be open.
///
/// The dungeon view initialises and shuts it down with itself and hands it the taps on the location's entrance. It
/// hides while a raid runs and follows the location shown.
///
/// Gems are spent only for an audit that has really started: a tap the schedule refuses costs nothing.
class RaidTimerButton final : public engine::Component, public IInitialised {
public:
    static void Describe(engine::Type<RaidTimerButton>& type);

    void Initialise() override;
    void Shutdown() override;

    /// True when the tap hit the button, and was acted on.
    bool TryTappingRaidTimer(engine::Vec2 screenPosition);
    void Show(bool show);
    void Refresh();
    void RefreshVisuals();
    static bool IsPrince(std::string_view raiderId) { return raiderId.find("prince") != std::string_view::npos; }
    void OnRaidTimerTapped();

    /// For tests: the countdown, price and labels as they stand.
    bool IsReady() const { return m_ready; }
    int ShownCost() const { return m_shownCost; }
    bool ShouldShow() const { return m_shouldShow; }

private:
    void OnUpdate() override;
    void UpdateCountdown();
    bool IsStoreOpen() const;
    bool IsShownLocationNext() const;

    void OnRaidTimerStarted();
    void OnOnEnvironmentChanged();
    void OnRaidStarted(Raid& raid);
    void OnRaidStatusUpdated(Raid& raid);
    void OnRewardsClaimed();
    void OnPrestige();
    void OnAreaUpdated(const IGameAreaState& areaState);

    engine::Ref<engine::Node> m_container;
    engine::Ref<Vorlan::SmartText> m_timerText;
    engine::Ref<Vorlan::SmartText> m_costText;
    engine::Ref<Vorlan::SmartText> m_waveText;
    engine::Ref<engine::Node> m_costContainer;
    engine::Ref<engine::Node> m_freeLabel;
    engine::Ref<engine::Image> m_primary;
    engine::Ref<engine::Image> m_secondary;
    engine::Ref<engine::Image> m_tertiary;
    engine::Ref<engine::Image> m_linework;
    engine::Ref<engine::Image> m_crown;
    engine::Ref<CharacterBounds> m_tapArea;

    bool m_loaded = false;
    bool m_showCountdown = true;
    bool m_ready = false;
    bool m_shouldShow = false;
    int m_shownCost = -1;
    int m_shownSeconds = -1;
    float m_pricePerSecond = 0;
    AuditManager::NextAuditInfo m_cachedNextAudit;
};

} // namespace vusk::game
