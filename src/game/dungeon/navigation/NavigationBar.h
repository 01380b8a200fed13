#pragma once

#include "engine/scene/Component.h"
#include "game/app/managers/IInitialised.h"
#include "game/economy/generators/CurrencyGeneratorRarity.h"

namespace vusk::Vorlan {
class LocaliseText;
}

namespace vusk::game {

class Raid;
class ZVKButton;

/// The name plate of the shown location, its trophy, and the arrows with which the player steps round the ring of
/// locations. While an audit raids another location, the arrow of the shorter way there calls to action.
///
/// The top bar starts and ends it; between Initialise and Shutdown it follows the shown location, the language, the
/// prestige, raids and trophies. Parts that the content leaves out are skipped.
class NavigationBar final : public engine::Component, public IInitialised {
public:
    static void Describe(engine::Type<NavigationBar>& type);

    /// Which arrow points the shorter way from the shown location to another, in a ring of `count`; a tie points left.
    enum class Arrow { Left, Right };
    static Arrow ShorterWay(int shown, int target, int count);

    void Initialise() override;
    void Shutdown() override;

    void RefreshUI();
    void RefreshNavigationUI();
    void RefreshTrophyUI();
    void RefreshTrophyUI(CurrencyGeneratorRarity lowestRarity);
    void RefreshUIAfterRaid(Raid& raid);
    void HandleTrophyEarned(int environmentIndex, CurrencyGeneratorRarity rarity, CurrencyGeneratorRarity lowestRarity);

    // Bound to the arrows.
    void NavigateLeft();
    void NavigateRight();

private:
    static int ShownIndex();

    engine::Ref<Vorlan::LocaliseText> m_environmentName;
    engine::Ref<engine::Node> m_navigationUnknownName;
    engine::Ref<ZVKButton> m_navigationLeftButton;
    engine::Ref<ZVKButton> m_navigationRightButton;
    engine::Ref<engine::Node> m_silverIcon;
    engine::Ref<engine::Node> m_goldIcon;
    engine::Ref<engine::Node> m_platinumIcon;
    bool m_isSubscribed = false;
};

} // namespace vusk::game
