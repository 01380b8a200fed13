#pragma once

#include "engine/content/Asset.h"
#include "engine/scene/Component.h"
#include "game/pvp/views/FactionElement.h"
#include "game/pvp/views/SendPortraits.h"
#include "game/ui/Popup.h"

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

class PVEEventRaidManager;
class NavigationBar;
class UserInterfaceManager;

/// The controls over another dungeon while the player attacks it: who is attacked, the rooms reached and the time
/// left, and the rows of raiders and spell cards still to send, each with its wait. In an event's assault the points
/// replace the timer and the keys.
class PVPRaidUI final : public engine::Component {
public:
    static void Describe(engine::Type<PVPRaidUI>& type);

    void EnableUI();
    void DisableUI();
    void UpdateScore();
    void SetScore(int score);
    void StartFrenzy();
    void EndFrenzy();
    void Pause();

    /// "{0}:{1:00}" of whole minutes and seconds; 9.9 seconds read 0:09.
    static std::string TimerText(float secondsRemaining);

    const std::vector<engine::Ref<PVPMonsterPortrait>>& RaiderQueue() const { return m_raiderQueue; }
    const std::vector<engine::Ref<PVPSpellCardPortrait>>& SpellCardQueue() const { return m_spellCardQueue; }
    const std::vector<engine::Ref<SpellCardEffect>>& SpellCardEffects() const { return m_spellCardEffects; }

    void HandleRaiderSlotClicked(PVPMonsterPortrait* slot);
    void HandleSpellCardSlotClicked(PVPSpellCardPortrait* slot);

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;
    void OnApplicationPause(bool isPaused) override;
    void UpdateSpawnQueueUI();
    void RefreshSpellCardEffects();
    void UpdatePVEEventUI();
    void ScrollToRoomReached() const;
    UserInterfaceManager* Bars() const;

    engine::Ref<engine::Node> m_topContainer;
    engine::Ref<engine::Node> m_raidTimerContainer;
    engine::Ref<Vorlan::SmartText> m_raidTimerText;
    engine::Ref<Vorlan::SmartText> m_titleText;
    engine::Ref<engine::Node> m_badge;
    engine::Ref<Vorlan::SmartText> m_scoreText;
    engine::Ref<engine::Node> m_pauseButton;
    engine::Ref<engine::Node> m_keysContainer;
    engine::Ref<engine::Node> m_spellCardEffectsContainer;
    engine::Ref<engine::Image> m_emblemImage;
    std::vector<engine::Asset<engine::Sprite>> m_emblems;
    std::vector<FactionElement> m_factions;
    engine::Ref<engine::Node> m_pvePointsContainer;
    engine::Ref<Vorlan::SmartText> m_pvePointsText;
    std::vector<engine::Ref<PVPMonsterPortrait>> m_raiderQueue;
    std::vector<engine::Ref<PVPSpellCardPortrait>> m_spellCardQueue;
    std::vector<engine::Ref<SpellCardEffect>> m_spellCardEffects;
    bool isPVERaid = false;
    int previousPVEPointsValue = 0;
    PVEEventRaidManager* m_manager = nullptr;
    engine::Ref<NavigationBar> eventNavBar;
    bool m_slotsWired = false;
};

/// Holds the attack while the player decides to go on or to give up; an event's run cannot be given up here.
class PVPBattlePausePopup final : public Popup {
public:
    static void Describe(engine::Type<PVPBattlePausePopup>& type);

    void ForfeitClicked();
    void ResumeClicked() { Close(); }

private:
    void OnPopupLoaded() override;

    engine::Ref<engine::Node> m_forfeitButton;
};

/// Asks whether to start an attack while another raid runs; the raid is put off only on Continue.
class PVPConflictPopup final : public Popup {
public:
    static void Describe(engine::Type<PVPConflictPopup>& type);

    bool ContinueConfirmed() const { return m_continueConfirmed; }
    void ContinueClicked();
    void BackClicked();

private:
    bool m_continueConfirmed = false;
};

} // namespace vusk::game
