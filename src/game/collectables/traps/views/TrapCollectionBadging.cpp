/*
 * Shows a badge with the number of new traps, or clears it while the collection area is
 * unavailable or nothing is new. The badge and manager are looked up once on creation; the
 * subscription lasts from enable to disable, and each change recounts from scratch.
 */
#include "game/collectables/traps/views/TrapCollectionBadging.h"

#include "engine/scene/Node.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/collectables/traps/TrapManager.h"
#include "game/dungeon/areas/GameAreaManager.h"
#include "game/ui/bars/BadgeUI.h"

namespace vusk::game {

void TrapCollectionBadging::OnCreate() {
    m_badge = GetNode().GetComponent<BadgeUI>();
    m_manager = ManagerCollection::Get<TrapManager>();
}

void TrapCollectionBadging::OnEnable() {
    if (m_manager) {
        m_manager->OnNewStatusChanged.Add(this, &TrapCollectionBadging::Refresh);
    }
    // Changes made while this was disabled raised no call here, so the badge is brought up to date
    // on enabling.
    Refresh();
}

void TrapCollectionBadging::OnDisable() {
    if (m_manager) {
        m_manager->OnNewStatusChanged.Remove(this, &TrapCollectionBadging::Refresh);
    }
}

void TrapCollectionBadging::Refresh() {
    if (!m_badge) {
        return;
    }
    const auto areas = ManagerCollection::Get<GameAreaManager>();
    const bool open = areas && areas->GetArea(GameAreas::MonsterCollection).IsAvailable();
    const int fresh = m_manager ? m_manager->NewTrapCount(true) : 0;
    if (open && fresh > 0) {
        m_badge->SetBadge(BadgeTypes::New, fresh);
    } else {
        m_badge->SetBadge(BadgeTypes::None, 0);
    }
}

} // namespace vusk::game
