/*
 * Fills the views for the best rows and a scrolling list for the rest, each from the list of
 * entries it is given. The scrolling list reuses pooled copies of a template and gives the
 * player's entry a row view of its own. Its Populate shows and orders the rows, puts the spacers
 * round them and stores the player's index, which a routine reads a frame later to choose the
 * scroll position.
 */
#include "game/events/views/LeaderboardPopulator.h"

#include "engine/content/Type.h"
#include "engine/scene/Instantiate.h"
#include "game/app/App.h"
#include "game/events/LeaderboardEntry.h"
#include "game/events/views/LeaderboardEntryPopulator.h"
#include "game/ui/scroll/SproingyScrollRect.h"
#include "game/ui/widgets/UIExtensions.h"

#include <algorithm>

namespace vusk::game {

void TopThreeLeaderboardPopulator::Describe(engine::Type<TopThreeLeaderboardPopulator>& type) {
    type.Field("rows", &TopThreeLeaderboardPopulator::m_rows);
}

void TopThreeLeaderboardPopulator::Populate(const LeaderboardRows& rows) {
    for (std::size_t k = 0; k < m_rows.size(); ++k) {
        // Views go by position in the list, not by rank. A view past the end of the list, or one
        // facing a null entry, is hidden.
        const bool shown = rows.size() > k && rows[k];
        UIExtensions::SetVisible(m_rows[k], shown);
        if (shown && m_rows[k]) {
            m_rows[k]->Populate(rows[k].get());
        }
    }
}

void LeaderboardPopulator::Describe(engine::Type<LeaderboardPopulator>& type) {
    type.Field("scrollView", &LeaderboardPopulator::m_scrollView)
        .Field("template", &LeaderboardPopulator::m_template)
        .Field("localRow", &LeaderboardPopulator::m_localRow)
        .Field("topSpacer", &LeaderboardPopulator::m_topSpacer)
        .Field("bottomSpacer", &LeaderboardPopulator::m_bottomSpacer)
        .Field("scrollOffset", &LeaderboardPopulator::m_scrollOffset)
        .Field("bottomSnapThreshold", &LeaderboardPopulator::m_bottomSnapThreshold);
}

void LeaderboardPopulator::Populate(const LeaderboardRows& rows) {
    UIExtensions::SetVisible(m_localRow, false);
    UIExtensions::SetVisible(m_template, false);
    std::size_t used = 0;
    const std::int64_t own = App::LoadedTessixID();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const LeaderboardEntry* row = rows[i].get();
        // Skipped entries still count in i, so the sibling indexes and the player's index refer to
        // the whole list, not to the rows shown.
        if (!row || row->rank < 4) {
            continue;
        }
        LeaderboardEntryPopulator* view = nullptr;
        if (row->id == own && m_localRow) {
            view = m_localRow.Get();
            m_playerIndex = static_cast<int>(i);
        } else if (m_template) {
            if (used == m_pool.size()) {
                engine::Node& copy = engine::Instantiate(m_template->GetNode(), m_template->GetNode().Parent());
                m_pool.emplace_back(copy.GetComponent<LeaderboardEntryPopulator>());
            }
            view = m_pool[used++].Get();
        }
        if (view) {
            view->GetNode().SetActive(true);
            view->GetNode().SetSiblingIndex(static_cast<int>(i));
            view->Populate(row);
        }
    }
    for (std::size_t unused = used; unused < m_pool.size(); ++unused) {
        UIExtensions::SetVisible(m_pool[unused], false);
    }
    // The spacers move only after the rows, because placing a row can shift whatever already
    // stands at the ends.
    if (m_topSpacer) {
        m_topSpacer->SetSiblingIndex(0);
    }
    if (m_bottomSpacer) {
        m_bottomSpacer->SetAsLastSibling();
    }
    if (GetNode().IsActive()) {
        StartRoutine(ScrollToPlayer());
    }
}

engine::Routine LeaderboardPopulator::ScrollToPlayer() {
    co_await engine::NextFrame();
    const int threshold = std::max(0, m_bottomSnapThreshold);
    // The pool size includes copies that are hidden now. With 46 copies and a threshold of 5,
    // index 42 goes to the end, while 41 is placed by its share of the list.
    if (m_playerIndex > static_cast<int>(m_pool.size()) - threshold) {
        SnapToEnd();
    } else {
        SnapToIndex(m_playerIndex);
    }
}

void LeaderboardPopulator::SnapToIndex(int index) {
    if (index <= 0 || !m_scrollView || !m_template) {
        return;
    }
    // Hidden children count too. The template is itself a child, so this is never zero. With an
    // offset of 0.2, 50 children and index 10, the position is 0.2 * (1 - 0.2) = 0.16.
    const auto children = static_cast<float>(m_template->GetNode().Parent()->Children().size());
    const float position = m_scrollOffset * (1 - static_cast<float>(index) / children);
    m_scrollView->SetVerticalNormalizedPosition(std::clamp(position, 0.0F, 1.0F));
}

void LeaderboardPopulator::SnapToEnd() {
    if (m_scrollView) {
        m_scrollView->SetVerticalNormalizedPosition(0);
    }
}

} // namespace vusk::game
