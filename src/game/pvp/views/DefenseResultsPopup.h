#pragma once

#include "engine/content/Asset.h"
#include "engine/content/Type.h"
#include "game/pvp/PvPDefenseResult.h"
#include "game/ui/Popup.h"
#include "game/ui/scroll/ScrollRectContentPopulator.h"

#include <vector>

namespace vusk::engine {
class Image;
class Sprite;
} // namespace vusk::engine

namespace vusk::Vorlan {
class SmartText;
}

namespace vusk::game {

class ScrollRectContentLayout;

/// One side of a fight in a result row: its name, power, score and level emblem.
class PVPResultPlayerPopulator final : public engine::Component {
public:
    using Result = PVPResultSide;

    static void Describe(engine::Type<PVPResultPlayerPopulator>& type);

    void Populate(const Result& entry, int opponentScore);

private:
    engine::Ref<Vorlan::SmartText> m_nameText;
    engine::Ref<Vorlan::SmartText> m_powerLevelText;
    engine::Ref<Vorlan::SmartText> m_scoreText;
    std::vector<engine::Asset<engine::Sprite>> m_levelEmblems;
    engine::Ref<engine::Image> m_levelEmblemImage;
};

/// One attack on the player's dungeon: both sides, the location, and a line that says how it went.
class PVPResultPopulator final : public engine::Component {
public:
    /// The line for an attack in which the attacker took from MinKeys to MaxKeys rooms.
    struct ResultDescriptionDefinition {
        static void Describe(engine::Type<ResultDescriptionDefinition>& type);

        int MinKeys = 0;
        int MaxKeys = 0;
        std::string LocKey;
        engine::Color TextColor;
    };

    static void Describe(engine::Type<PVPResultPopulator>& type);

    void Populate(const PvPDefenseResult& result);

private:
    engine::Ref<PVPResultPlayerPopulator> m_localPlayer;
    engine::Ref<PVPResultPlayerPopulator> m_remotePlayer;
    engine::Ref<Vorlan::SmartText> m_locationText;
    engine::Ref<Vorlan::SmartText> m_descriptionText;
    std::vector<ResultDescriptionDefinition> m_descriptions;
};

/// The list of the attacks on the player's dungeon since the last collection, filled once.
class DefenseResultsListPopulator final : public ScrollRectContentPopulator {
public:
    static void Describe(engine::Type<DefenseResultsListPopulator>& type);

    void Populate();
    void PopulateChild(engine::Node& child, int index) override;
    bool Populated() const { return m_populated; }
    const std::vector<PvPDefenseResult>& Results() const { return m_results; }

private:
    void OnStart() override { Populate(); }

    engine::Ref<ScrollRectContentLayout> m_scrollContent;
    std::vector<PvPDefenseResult> m_results;
    bool m_populated = false;
};

/// The attacks that other players made on the player's dungeon, and what they took, collected at once.
class DefenseResultsPopup final : public Popup {
public:
    static void Describe(engine::Type<DefenseResultsPopup>& type);

    void CollectClicked();

private:
    void OnPopupLoaded() override;

    engine::Ref<DefenseResultsListPopulator> m_populator;
    engine::Ref<Vorlan::SmartText> m_nameText;
    engine::Ref<engine::Node> m_collectButton;
};

} // namespace vusk::game
