#pragma once

#include "engine/routine/Routine.h"
#include "game/collectables/CollectableTypes.h"
#include "game/debug/DebugMenuTab.h"

#include <map>

#include <memory>
#include <vector>

namespace vusk::engine {
class InputField;
class Node;
class Text;
} // namespace vusk::engine

namespace vusk::game {

class Chest;
class ICollectableManager;
class ZVKButton;

/// One chest of the chest tab: its name on a button that grants it at once, and a switch that rolls a preview of
/// what it may hold.
class DebugChestItem final : public engine::Component {
public:
    static void Describe(engine::Type<DebugChestItem>& type);

    void Populate(std::shared_ptr<Chest> chest);
    std::string ChestID() const;

    void InfoButtonPressed();
    void ClaimButtonPressed();

private:
    engine::Ref<ZVKButton> m_claimButton;
    engine::Ref<ZVKButton> m_infoButton;
    engine::Ref<engine::Node> m_infoContainer;
    engine::Ref<engine::Text> m_infoText;
    std::shared_ptr<Chest> m_chest;
};

/// Every chest there is, as a row that grants it, narrowed by a filter on the identifiers.
class DebugChestsScreen final : public DebugMenuTab {
public:
    static void Describe(engine::Type<DebugChestsScreen>& type);

    void SaveProfile() override;
    void LoadProfile() override;

    /// Shows the rows whose identifier holds the filter's text, and stores the filter.
    void FilterButtonPressed();
    /// Rolls the first reward of the tables a hundred thousand times over some frames, and shows how often each
    /// monster, trap and spell card came against the weight it has.
    void _TestRewardStats();

    struct RolledCollectable {
        std::string id;
        int count = 0;
    };
    /// The rolls of one kind of collectable, by rarity and by identifier in order of first appearance.
    struct RolledKind {
        std::map<Rarity, int> totals;
        std::vector<RolledCollectable> collectables;
    };
    /// One section of the summary: the title, the totals of the three rarities, and a line per collectable.
    static std::string Summary(std::string_view title, const RolledKind& rolled, const ICollectableManager& manager);

private:
    void OnCreate() override;
    void ApplyFilter(std::string_view filter);
    engine::Routine RollRewards();

    engine::Ref<engine::Node> m_contentContainer;
    engine::Ref<DebugChestItem> m_template;
    engine::Ref<engine::InputField> m_filterInput;
    std::vector<engine::Ref<DebugChestItem>> m_cachedChestElements;
    engine::Ref<engine::Text> m_statsText;
};

} // namespace vusk::game
