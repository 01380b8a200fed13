#pragma once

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

class Trap;

/// The traps by hand: one chosen trap with its state, and buttons that unlock, adopt, level, give duplicates to and
/// place it, or all of them, for nothing.
class DebugTrapsScreen final : public DebugMenuTab {
public:
    static void Describe(engine::Type<DebugTrapsScreen>& type);

    void SaveProfile() override;
    void LoadProfile() override;

    Trap* CurrentTrap() const;

    void ChangeTrap(bool increment);
    void BuyTrap();
    void BuyAllTraps();
    void UnlockAllTraps();
    void PromoteTrap();
    void LevelAllTraps();
    void AddDuplicates();
    void AddDuplicatesAll();
    /// Places the chosen trap in a random room of the current defence, if the draw lands on one the player owns.
    void RandomAssignTrap();

private:
    void OnCreate() override;
    void Populate();

    engine::Ref<Vorlan::SmartText> m_trapName;
    engine::Ref<engine::Text> m_details;
    engine::Ref<engine::InputField> m_duplicatesInput;
    engine::Ref<engine::InputField> m_levelsInput;

    /// Owned traps first, each group by identifier; taken when the tab is made.
    std::vector<std::shared_ptr<Trap>> m_traps;
    int m_index = 0;
};

} // namespace vusk::game
