#pragma once

#include "engine/content/Asset.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <memory>
#include <vector>

namespace vusk::Vorlan {
class SmartText;
}

namespace vusk::engine {
class Image;
class Sprite;
} // namespace vusk::engine

namespace vusk::game {

struct LeaderboardEntry;
struct TopEmployeeTier;

/// One row of a leaderboard: place, name, points, tier and school. Every part is optional. Names are shown as the
/// plain text that their owners typed.
class LeaderboardEntryPopulator final : public engine::Component {
public:
    static void Describe(engine::Type<LeaderboardEntryPopulator>& type);

    void Populate(const LeaderboardEntry* entry);
    void ShowSpinner();

    /// The ranks of a tier, with its name before them when `showTierName`; nothing without a tier.
    static void PopulateTierText(const TopEmployeeTier* tier, Vorlan::SmartText* text, bool showTierName);

private:
    engine::Ref<Vorlan::SmartText> m_rankText;
    engine::Ref<Vorlan::SmartText> m_nameText;
    engine::Ref<Vorlan::SmartText> m_pointsText;
    engine::Ref<engine::Node> m_pointsImage;
    engine::Ref<Vorlan::SmartText> m_tierText;
    engine::Ref<engine::Node> m_careerBest;
    engine::Ref<engine::Image> m_factionLogo;
    engine::Ref<engine::Node> m_spinner;
    engine::Ref<engine::Node> m_populated;
    engine::Ref<engine::Node> m_crown;
    engine::Ref<engine::Node> m_localMarker;
    /// By school, Null first.
    std::vector<engine::Asset<engine::Sprite>> m_factionLogos;
};

} // namespace vusk::game
