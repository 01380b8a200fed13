#pragma once

#include "game/pvp/results/PvPResults.h"
#include "game/ui/Popup.h"

namespace vusk::Vorlan {
class SmartText;
}

namespace vusk::game {

class MonsterCollectionDungeonBanner;

/// What an attack came to: won, lost or drawn, the rooms taken, the keys and points they earn, the prestige a win
/// brings and the raiders who came back. Event assaults show it too, with their own flags.
class AttackResultsPopup final : public Popup {
public:
    /// A side's name with its subscription mark.
    struct PlayerNameGroup {
        static void Describe(engine::Type<PlayerNameGroup>& type);

        engine::Ref<Vorlan::SmartText> playerName;
        engine::Ref<engine::Node> subsIcon;
    };

    static void Describe(engine::Type<AttackResultsPopup>& type);

    void Populate(const PVPResultSide& local, const PVPResultSide& remote, bool isPVEEvent, bool isLastAssault);
    void OkayButtonPressed() { Close(); }
    bool IsLastPVEAssault() const { return m_isLastPVEAssault; }

    /// The title's key for the player's score out of that many rooms.
    static std::string_view ResultTitleKey(int score, int rooms);

private:
    engine::Routine PlayOutcome(bool won);

    engine::Ref<Vorlan::SmartText> m_versusText;
    PlayerNameGroup m_player;
    PlayerNameGroup m_opponent;
    bool m_isLastPVEAssault = false;
    engine::Ref<Vorlan::SmartText> m_resultTitle;
    engine::Ref<MonsterCollectionDungeonBanner> m_locationBanner;
    engine::Ref<engine::Node> m_winParent;
    engine::Ref<engine::Node> m_loseParent;
    engine::Ref<engine::Node> m_drawParent;
    engine::Ref<engine::Node> m_PVENextAssaultParent;
    engine::Ref<engine::Node> m_PVELastAssaultParent;
    engine::Ref<engine::Node> m_prestigeEarnedParent;
    engine::Ref<engine::Node> m_payoffParent;
    engine::Ref<Vorlan::SmartText> m_prestigeGainedText;
    engine::Ref<Vorlan::SmartText> m_keysEarnedText;
    engine::Ref<Vorlan::SmartText> m_pointsText;
    engine::Ref<Vorlan::SmartText> m_pointsLostText;
    engine::Ref<engine::Node> m_continueWithoutKeysButton;
    engine::Ref<engine::Node> m_continueWithKeysButton;
    engine::Ref<engine::Node> m_withKeysParent;
    engine::Ref<engine::Node> m_pointsOnlyParent;
    std::vector<engine::Ref<Vorlan::SmartText>> m_employeesSurvived;
    std::vector<engine::Ref<engine::Node>> m_employeesSurvivedParents;
};

} // namespace vusk::game
