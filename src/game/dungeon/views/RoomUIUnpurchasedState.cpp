/*
 * Adds to the shared room view a tutorial target on the buy button and a lock that follows whether
 * the current multi-buy amount can be bought.
 */
#include "game/dungeon/views/RoomUIUnpurchasedState.h"

#include "base/Format.h"
#include "game/app/ComponentExtensions.h"
#include "game/dungeon/EnvironmentManager.h"
#include "game/economy/generators/CurrencyGenerator.h"
#include "game/tutorial/TutorialVisualTarget.h"
#include "game/ui/widgets/UIExtensions.h"
#include "game/ui/widgets/ZVKButton.h"

namespace vusk::game {

using namespace UIExtensions;

void RoomUIUnpurchasedState::Describe(engine::Type<RoomUIUnpurchasedState>& type) {
    type.Base<RoomUIState>().Field("lockIcon", &RoomUIUnpurchasedState::m_lockIcon);
}

void RoomUIUnpurchasedState::Initialise(CurrencyGenerator& generator) {
    RoomUIState::Initialise(generator);
    if (m_purchaseButton) {
        // Room 3 gets "room_3_purchase" here and "room_3_upgrade" in its bought look, so a
        // tutorial can tell the two buttons apart.
        ComponentExtensions::RequireComponent<TutorialVisualTarget>(m_purchaseButton->GetNode())
            .SetTargetId(Format("room_{0}_purchase", generator.Index()));
    }
}

void RoomUIUnpurchasedState::OnUpdate() {
    RoomUIState::OnUpdate();
    // Needs only a bound room, so the lock is kept up to date even when ShouldUpdate holds the
    // base's button refresh back.
    if (m_generator) {
        SetVisible(m_lockIcon, !m_generator->CanPurchase(EnvironmentManager::Context().MultiBuyValue()));
    }
}

} // namespace vusk::game
