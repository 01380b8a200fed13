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

/// One row of a leaderboard: place, name, points, tier with the flag of its chest, the raider's level as an emblem
/// and the school. Every part is optional. Names are shown as the plain text that their owners typed.
class LeaderboardEntryPopulator : public engine::Component {
public:
    static void Describe(engine::Type<LeaderboardEntryPopulator>& type);

    virtual void Populate(const LeaderboardEntry* entry);
    void ShowSpinner();

    /// The ranks of a tier, with its name before them when `showTierName`; nothing without a tier.
    static void PopulateTierText(const TopEmployeeTier* tier, Vorlan::SmartText* text, bool showTierName);

protected:
    /// Shows the school's logo and flag, each only where it has a picture.
    void ShowFaction(int faction);

    engine::Ref<engine::Node> m_crown;

private:
    void ShowTierFlag(const LeaderboardEntry& entry);
    void ShowEmblem(const LeaderboardEntry& entry);

    engine::Ref<Vorlan::SmartText> m_rankText;
    engine::Ref<Vorlan::SmartText> m_nameText;
    engine::Ref<Vorlan::SmartText> m_pointsText;
    engine::Ref<engine::Node> m_pointsImage;
    engine::Ref<Vorlan::SmartText> m_tierText;
    engine::Ref<engine::Node> m_careerBest;
    engine::Ref<engine::Image> m_factionLogo;
    engine::Ref<engine::Node> m_spinner;
    engine::Ref<engine::Node> m_populated;
    engine::Ref<engine::Node> m_localMarker;
    engine::Ref<engine::Image> m_tierFlag;
    engine::Ref<engine::Image> m_powerEmblem;
    engine::Ref<engine::Image> m_factionFlag;
    /// By level, the first for level 1.
    std::vector<engine::Asset<engine::Sprite>> m_emblems;
    /// By school, Null first.
    std::vector<engine::Asset<engine::Sprite>> m_factionLogos;
    std::vector<engine::Asset<engine::Sprite>> m_factionFlags;
};

/// The player's own row: the row's rule, then the player's own name, school and crown as the game holds them now,
/// which may be newer than what the board was sent.
class LocalLeaderboardEntryPopulator final : public LeaderboardEntryPopulator {
public:
    static void Describe(engine::Type<LocalLeaderboardEntryPopulator>& type);

    void Populate(const LeaderboardEntry* entry) override;
};

} // namespace vusk::game
