#pragma once

#include "base/DateTime.h"
#include "game/debug/DebugMenuTab.h"

#include <memory>
#include <vector>

namespace vusk::engine {
class InputField;
class Text;
} // namespace vusk::engine
namespace vusk::Vorlan {
class SmartText;
}

namespace vusk::game {

class Defender;
class ZVKButton;

/// The monsters by hand: one chosen monster with its numbers and state, and buttons that level, unlock, adopt, give
/// duplicates to, kill, revive and place it, or all of them, for nothing.
class DebugDefendersScreen final : public DebugMenuTab {
public:
    static void Describe(engine::Type<DebugDefendersScreen>& type);

    void SaveProfile() override;
    void LoadProfile() override;

    /// The chosen monster, or none.
    Defender* Selected() const;

    /// A living monster's time to revive; a dead one's seconds still to wait and that time.
    static std::string ReviveText(const Defender& defender, DateTime now);

    void ChangeDefender(bool increment);
    void PromoteDefender();
    void AddLevelAll();
    void AddDuplicates();
    void AddDuplicatesAll();
    void UnlockAllDefenders();
    void BuyAllDefenders();
    void BuyDefender();
    void KillAllDefenders();
    void ReviveAllDefenders();
    void ChangeHealth(bool increment);
    void ToggleDefenderImmortality();
    /// Places the chosen monster in a random room of the player's own dungeon, if the draw lands on one they own.
    void RandomAssignDefender();
    /// Fills the free rooms of the bought locations with the monsters that stand nowhere, in random order.
    void RandomAssignAll();

private:
    void OnCreate() override;
    void OnUpdate() override;
    void Refresh();

    engine::Ref<Vorlan::SmartText> m_defenderName;
    engine::Ref<engine::Text> m_details;
    engine::Ref<Vorlan::SmartText> m_spellsText;
    engine::Ref<engine::Text> m_healthText;
    engine::Ref<engine::InputField> m_duplicatesInput;
    engine::Ref<engine::InputField> m_levelsInput;
    engine::Ref<ZVKButton> m_immortalButton;

    /// Owned monsters first, each group by identifier; taken when the tab is made.
    std::vector<std::shared_ptr<Defender>> m_defenders;
    int m_index = 0;
};

} // namespace vusk::game
