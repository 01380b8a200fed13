/*
 * Shows how many chests were bought against the cap, and rewrites the text only when the number
 * bought changes. OnStart switches the node off when there is no cap to show; otherwise OnUpdate
 * polls the manager each frame through Refresh.
 */
#include "game/rewards/chests/views/GachaLimitPopulator.h"

#include "game/app/managers/ManagerCollection.h"
#include "game/rewards/chests/ChestCapManager.h"
#include "game/ui/widgets/UIExtensions.h"
#include "vorlan/ui/text/SmartText.h"

namespace vusk::game {

void GachaLimitPopulator::Describe(engine::Type<GachaLimitPopulator>& type) {
    type.Field("text", &GachaLimitPopulator::m_text);
}

void GachaLimitPopulator::OnStart() {
    m_cap = ManagerCollection::Get<ChestCapManager>();
    if (!m_cap || !m_cap->IsCapEnabled()) {
        GetNode().SetActive(false);
        return;
    }
    Refresh();
}

void GachaLimitPopulator::OnUpdate() {
    if (m_cap && m_cap->IsCapEnabled()) {
        Refresh();
    }
}

void GachaLimitPopulator::Refresh() {
    // The cache starts at -1, which no count of purchases equals, so the first call writes the
    // text even at zero.
    if (!m_cap || m_cap->ChestsPurchased() == m_purchasedCountCached) {
        return;
    }
    m_purchasedCountCached = m_cap->ChestsPurchased();
    UIExtensions::SetLocalisedTextParams(m_text.Get(), {m_purchasedCountCached, m_cap->ChestCap()});
}

} // namespace vusk::game
