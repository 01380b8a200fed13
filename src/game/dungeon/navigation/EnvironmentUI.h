#pragma once

#include "engine/scene/Component.h"
#include "game/app/managers/IInitialised.h"

namespace vusk::Vorlan {
class LocaliseText;
}

namespace vusk::game {

class EnvironmentUnlockableUI;

/// Covers a location of the player's own dungeon that is not bought yet. The next location after a complete one
/// shows the panel that buys it; any other shows a sign that asks first for the location before it. Meanwhile the view
/// is parked at the entrance and cannot be scrolled; the position it came from is given back when the player moves on
/// to a bought location, though not after buying, when the view stays at the entrance of the new location.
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

private:
    static void SetScrollingEnabled(bool enabled);

    engine::Ref<EnvironmentUnlockableUI> m_purchasableContainer;
    engine::Ref<engine::Node> m_notPurchasableContainer;
    engine::Ref<Vorlan::LocaliseText> m_descriptionText;
    engine::Ref<Vorlan::LocaliseText> m_unlockAllRoomsText;
    bool m_wasInLockedLocation = false;
    bool m_isSubscribed = false;
};

} // namespace vusk::game
