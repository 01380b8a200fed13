#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/rewards/missions/MissionDefinition.h"
#include "game/ui/scroll/ScrollRectContentPopulator.h"

#include <vector>

namespace vusk::engine {
class Image;
class Slider;
} // namespace vusk::engine
namespace vusk::Vorlan {
class SmartText;
}

namespace vusk::game {

class Mission;
class ScrollRectContentLayout;

/// One star of a mission row: lit for each stage reward collected.
class MissionSelectStar final : public engine::Component {
public:
    static void Describe(engine::Type<MissionSelectStar>& type);

    void SetActivated(bool active);

private:
    engine::Ref<engine::Node> m_disabledObject;
    engine::Ref<engine::Node> m_activatedObject;
};

/// One row of the mission list: name, description, a star per stage, the progress towards the next stage and its
/// reward, or the collect button while a stage reward waits. It follows its mission while it shows it.
class MissionSelectItem final : public engine::Component {
public:
    /// The picture of a kind of mission.
    struct Icon {
        static void Describe(engine::Type<Icon>& type);

        MissionDefinition::Type type = MissionDefinition::Type::NONE;
        std::string sprite;
    };

    static void Describe(engine::Type<MissionSelectItem>& type);

    void Initialise(Mission& mission);
    void Populate();
    void PopulateRewards(const Mission& mission);
    /// The one value that the description shows: the total of the stage whose reward comes next.
    static std::vector<std::string> GetParameters(const Mission& mission);
    void CollectButtonPressed();
    Mission* mission() const { return m_mission.Get(); }
    bool IsCurrencyMission() const;

private:
    void OnDisable() override;
    void Forget();

    engine::Ref<engine::Node> m_rewardLabel;
    engine::Ref<Vorlan::SmartText> m_rewardText;
    engine::Ref<engine::Node> m_collectButtonContainer;
    engine::Ref<engine::Node> m_progressContainer;
    engine::Ref<engine::Slider> m_progressImage;
    engine::Ref<Vorlan::SmartText> m_progressText;
    engine::Ref<Vorlan::SmartText> m_nameText;
    engine::Ref<Vorlan::SmartText> m_descriptionText;
    engine::Ref<engine::Node> m_completedText;
    engine::Ref<Mission> m_mission;
    std::vector<engine::Ref<MissionSelectStar>> m_starList;
    engine::Ref<engine::Image> m_iconImage;
    std::vector<Icon> m_icons;
};

/// Fills the rows of the mission list from its own sorted copy of the missions: those with a reward waiting first,
/// completed and collected ones last.
class MissionPopulator final : public ScrollRectContentPopulator {
public:
    void SetList(const std::vector<Mission*>& missions);
    void PopulateChild(engine::Node& child, int index) override;
    int Count() const { return static_cast<int>(m_missions.size()); }

    /// Whether `a` goes before `b`.
    static bool Before(const Mission& a, const Mission& b);

private:
    std::vector<engine::Ref<Mission>> m_missions;
};

/// The mission list of the missions popup.
class MissionMenuScreen final : public engine::Component {
public:
    static void Describe(engine::Type<MissionMenuScreen>& type);

    bool HasRewardToClaim() const { return m_hasRewardToClaim; }

private:
    void OnCreate() override;
    void OnStart() override;

    engine::Ref<ScrollRectContentLayout> m_missionContainer;
    engine::Ref<MissionPopulator> m_populator;
    bool m_hasRewardToClaim = false;
};

} // namespace vusk::game
