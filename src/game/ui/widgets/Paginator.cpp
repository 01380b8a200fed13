/*
 * Turns a page number into a range of item indexes for the owner's callback. Initialise sets the
 * counts, and SetPage then stores the page, writes the label and calls back.
 */
#include "game/ui/widgets/Paginator.h"

#include "base/Format.h"
#include "engine/canvas/text/Text.h"
#include "engine/content/Type.h"
#include "game/ui/widgets/UIExtensions.h"

#include <algorithm>
#include <cmath>

namespace vusk::game {

void Paginator::Describe(engine::Type<Paginator>& type) {
    type.Field("text", &Paginator::m_text)
        .Action("First", &Paginator::First)
        .Action("Next", &Paginator::Next)
        .Action("Previous", &Paginator::Previous)
        .Action("Last", &Paginator::Last);
}

void Paginator::Initialise(int numItems, int numPerPage, Repaginate onRepaginate) {
    m_numItems = std::max(numItems, 0);
    m_numPerPage = std::max(numPerPage, 1);
    m_onRepaginate = std::move(onRepaginate);
    // The division is in floating point so that a part page counts: 7 items at 3 per page give
    // 2.33, hence 3 pages.
    m_numPages = std::max(static_cast<int>(std::ceil(static_cast<float>(m_numItems) / m_numPerPage)), 1);
}

void Paginator::SetPage(int page) {
    // A negative page counts back from the last, so that the result always names a page.
    m_page = ((page % m_numPages) + m_numPages) % m_numPages;
    UIExtensions::SetLocalisedText(m_text.Get(), "PAGINATOR_PAGE", {m_page + 1, m_numPages});
    Refresh();
}

void Paginator::Refresh() const {
    if (!m_onRepaginate) {
        return;
    }
    const int first = m_page * m_numPerPage;
    int last = m_numPerPage * (m_page + 1) - 1;
    // For 7 items at 3 per page, page 2 starts at 6 and its last index is cut from 8 to 6.
    last = last < 0 ? 0 : std::min(last, m_numItems - 1);
    m_onRepaginate(first, last);
}

} // namespace vusk::game
