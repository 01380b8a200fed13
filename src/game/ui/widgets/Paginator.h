#pragma once

#include "engine/scene/Component.h"

#include <functional>

namespace vusk::engine {
class Text;
}

namespace vusk::game {

/// Splits a long list into pages and tells its owner which items the current page holds. Pages wrap around at both
/// ends. The label, if any, reads "Page 2/3" in every language.
class Paginator final : public engine::Component {
public:
    static void Describe(engine::Type<Paginator>& type);

    /// First and last index of the page's items. For an empty list the last is -1.
    using Repaginate = std::function<void(int first, int last)>;

    /// Does not call back: the owner sets a page next. There is always at least one page.
    void Initialise(int numItems, int numPerPage, Repaginate onRepaginate);

    int Page() const { return m_page; }
    int NumPages() const { return m_numPages; }
    void SetPage(int page);

    void Refresh() const;
    void First() { SetPage(0); }
    void Next() { SetPage((m_page + 1) % m_numPages); }
    void Previous() { SetPage((m_page + m_numPages - 1) % m_numPages); }
    void Last() { SetPage(m_numPages - 1); }

private:
    int m_page = 0;
    engine::Ref<engine::Text> m_text;
    int m_numItems = 0;
    int m_numPerPage = 1;
    int m_numPages = 1;
    Repaginate m_onRepaginate;
};

} // namespace vusk::game
