/*
 * Keeps a one-time copy of the tournament's leaderboard rows and shows it in a scrolling list. The
 * first enable takes the rows, gives the layout their number and starts a short countdown;
 * PopulateChild turns a cell's index into a row of that copy, and the update that ends the
 * countdown jumps to the local player's row. The popup plays its opening sound and activates the
 * list's node.
 */
#include "game/events/views/TopEmployeeListPopulator.h"

#include "engine/content/Type.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/audio/SoundManager.h"
#include "game/events/LeaderboardEntry.h"
#include "game/events/LeaderboardEventManager.h"
#include "game/events/views/LeaderboardEntryPopulator.h"
#include "game/ui/scroll/ScrollRectContentLayout.h"
#include "game/ui/widgets/UIExtensions.h"

#include <algorithm>

namespace vusk::game {

void TopEmployeeListPopulator::Describe(engine::Type<TopEmployeeListPopulator>& type) {
    type.Field("layout", &TopEmployeeListPopulator::m_layout).Field("spinner", &TopEmployeeListPopulator::m_spinner);
}

void TopEmployeeListPopulator::OnEnable() {
    if (m_populated) {
        return;
    }
    m_populated = true;
    m_rows.clear();
    m_rows.reserve(50);
    if (const auto tournaments = ManagerCollection::Get<LeaderboardEventManager>()) {
        m_rows = tournaments->LeaderboardEntries();
    }
    if (m_layout) {
        const int count = static_cast<int>(m_rows.size());
        // An unchanged count, such as 0 and 0, takes the refill path, so SetElementCount is called
        // only with a different number.
        if (m_layout->ElementCount() == count) {
            m_layout->Repopulate();
        } else {
            m_layout->SetElementCount(count);
        }
    }
    m_autoScroll = 3;
    UIExtensions::SetVisible(m_spinner, m_rows.empty());
}

void TopEmployeeListPopulator::OnUpdate() {
    // From 3 the counter goes to 2, 1 and 0, so the third update jumps; after that the first test
    // returns at once.
    if (m_autoScroll <= 0 || --m_autoScroll > 0) {
        return;
    }
    // Null rows are passed over, and without a local row the list stays where it is.
    const auto own = std::ranges::find_if(m_rows, [](const auto& row) { return row && row->IsLocalScore; });
    if (own != m_rows.end() && m_layout) {
        m_layout->JumpToIndex(static_cast<int>(own - m_rows.begin()));
    }
}

void TopEmployeeListPopulator::PopulateChild(engine::Node& child, int index) {
    auto* row = child.GetComponentInChildren<LeaderboardEntryPopulator>(engine::Search::All);
    if (row && index >= 0 && index < static_cast<int>(m_rows.size())) {
        row->Populate(m_rows[static_cast<std::size_t>(index)].get());
    }
}

void TopEmployeePopupManager::Describe(engine::Type<TopEmployeePopupManager>& type) {
    type.Base<Popup>().Field("list", &TopEmployeePopupManager::m_list);
}

void TopEmployeePopupManager::OnPopupLoaded() {
    if (const auto sounds = ManagerCollection::Get<SoundManager>()) {
        sounds->PlaySoundType(SFXAudioKey::UI_Generic_PopupOpen);
    }
    if (m_list) {
        m_list->GetNode().SetActive(true);
    }
}

} // namespace vusk::game
