#pragma once

#include "game/debug/DebugMenuTab.h"

#include <memory>
#include <vector>

namespace vusk::engine {
class InputField;
class Node;
class Text;
} // namespace vusk::engine

namespace vusk::game {

class Chest;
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

private:
    void OnCreate() override;
    void ApplyFilter(std::string_view filter);

    engine::Ref<engine::Node> m_contentContainer;
    engine::Ref<DebugChestItem> m_template;
    engine::Ref<engine::InputField> m_filterInput;
    std::vector<engine::Ref<DebugChestItem>> m_cachedChestElements;
};

} // namespace vusk::game
