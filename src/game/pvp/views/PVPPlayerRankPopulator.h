#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <string>

namespace vusk::Vorlan {
class SmartText;
}

namespace vusk::game {

class LeaderboardEventManager;

/// The player's place in the current tournament with its tier, or an invitation to attack and compete.
class PVPPlayerRankPopulator final : public engine::Component {
public:
    static void Describe(engine::Type<PVPPlayerRankPopulator>& type);

    void Populate();

private:
    void OnCreate() override;
    void OnDestroy() override;
    void OnUserScoreChanged(int tier, int rank);

    engine::Ref<engine::Node> m_contentContainer;
    engine::Ref<engine::Node> m_rankedContainer;
    engine::Ref<engine::Node> m_unrankedContainer;
    engine::Ref<Vorlan::SmartText> m_rankNumberText;
    engine::Ref<Vorlan::SmartText> m_rankNameAndRangeText;
    std::string m_unrankedKey;
    engine::Ref<LeaderboardEventManager> m_leaderboard;
};

} // namespace vusk::game
