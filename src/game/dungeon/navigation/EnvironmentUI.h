#pragma once

#include "engine/math/Vec.h"
#include "engine/scene/Component.h"
#include "game/app/managers/IInitialised.h"
#include "game/collectables/setups/selection/DefenderSelection.h"

namespace vusk::Vorlan {
class LocaliseText;
}

namespace vusk::game {

class EnvironmentUnlockableUI;
class SproingyScrollRect;

/// Covers a location of the player's own dungeon that is not bought yet. The next location after a complete one
/// shows the panel that buys it; any other shows a sign that asks first for the location before it. Meanwhile the view
/// is parked at the entrance and cannot be scrolled; the position it came from is given back when the player moves on
/// to a bought location, though not after buying, when the view stays at the entrance of the new location.
///
/// It also looks after the defender choice that a room opens over the dungeon: a tap on any floor, or the player
/// scrolling the tower away, puts it away.
///
/// The game scene's initialiser starts it, after the dungeon has been built.
class EnvironmentUI final : public engine::Component, public IInitialised {
public:
    static void Describe(engine::Type<EnvironmentUI>& type);

    void Initialise() override;
    void Shutdown() override;

    void OnEnvironmentChanged();
    void RefreshLocationUI();
    /// The buy button of the panel. Without the gold it opens the popup that says so.
    void BuyLocation();

    bool IsParked() const { return m_wasInLockedLocation; }

    /// Hidden while no defender choice is open.
    DefenderSelection::DefenderState ActiveDefenderState();
    bool IsShowing();
    void HideDefenderSelect();
    /// The dungeon's scroll position changed; a scroll by the player closes the defender choice.
    void OnScrollChanged(engine::Vec2 value);
    /// A defender choice of its own from the template, filling this panel; null without a template.
    DefenderSelection* CreateDefenderSelect();

private:
    static void SetScrollingEnabled(bool enabled);
    DefenderSelection* DefenderSelect();

    engine::Ref<EnvironmentUnlockableUI> m_purchasableContainer;
    engine::Ref<engine::Node> m_notPurchasableContainer;
    engine::Ref<Vorlan::LocaliseText> m_descriptionText;
    engine::Ref<Vorlan::LocaliseText> m_unlockAllRoomsText;
    engine::Ref<DefenderSelection> m_defenderSelectTemplate;
    engine::Ref<DefenderSelection> m_defenderSelect;
    engine::Ref<SproingyScrollRect> m_scrollRect;
    float m_targetEnvironmentScrollY = -1;
    bool m_wasInLockedLocation = false;
    bool m_isSubscribed = false;
};

} // namespace vusk::game
