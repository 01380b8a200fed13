#pragma once

#include "engine/animation/IAnimationStateCompleteListener.h"
#include "engine/content/Asset.h"
#include "game/events/LeaderboardEntry.h"
#include "game/pvp/views/FactionElement.h"
#include "game/ui/Popup.h"

namespace vusk::engine {
class Animator;
class Image;
class Sprite;

} // namespace vusk::engine

namespace vusk::Vorlan {
class SmartText;
}

namespace vusk::game {

class PvPRaidSetup;

/// The searching animation of the matchmaking popup: it plays through once, faster when the opponent is known.
class PVPMatchmakingAnim final : public engine::Component, public engine::IAnimationStateCompleteListener {
public:
    static void Describe(engine::Type<PVPMatchmakingAnim>& type);

    bool IsComplete() const { return m_isComplete; }
    void SetSpeed(float speed);
    void OnAnimationComplete(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo,
                             int layerIndex) override;

private:
    engine::Ref<engine::Animator> m_animator;
    bool m_isComplete = false;
};

/// Covers the time from sending the raiders to the start of the attack: it searches until the attack has found and
/// loaded an opponent, then shows the player against the opponent. The attack starts when the player closes it; the
/// back key never cancels the search.
class PVPMatchmakingPopup final : public Popup {
public:
    /// One side of the matchup.
    struct Challenger {
        static void Describe(engine::Type<Challenger>& type);

        engine::Ref<Vorlan::SmartText> nameText;
        engine::Ref<Vorlan::SmartText> vorlanId;
        engine::Ref<Vorlan::SmartText> powerLevel;
        engine::Ref<Vorlan::SmartText> rank;
        engine::Ref<engine::Image> badge;
        engine::Ref<engine::Node> subscription;
        std::vector<FactionElement> factionBanners;
    };

    static void Describe(engine::Type<PVPMatchmakingPopup>& type);

    void Populate(const PvPRaidSetup& setup, const LeaderboardEntry& opponent, bool isPVEEvent);
    void OkayButtonPressed() { Close(); }
    bool BackPressed() override;
    void OnAnimationComplete(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo,
                             int layerIndex) override;

    // Sounds played by the matchup's animation.
    void ShowMatchupOpponent();
    void ShowMatchupTopBanner();
    void ShowMatchupBottomBanner();
    void ShowMatchupVersus();

    /// "Vorlan Plus ID: " and the id, or nothing for none.
    static std::string IdLine(std::int64_t id);

private:
    void OnEnable() override;
    engine::Routine TransitionToMatchup(bool isPVEEvent);
    int EmblemIndex(int level) const;

    engine::Ref<PVPMatchmakingAnim> m_searchingPage;
    engine::Ref<engine::Node> m_matchupPage;
    Challenger m_player;
    Challenger m_opponent;
    std::vector<engine::Asset<engine::Sprite>> m_levelEmblems;
    bool m_animationCompleted = false;
};

} // namespace vusk::game
