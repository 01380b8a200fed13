#pragma once

#include <vector>

namespace vusk {

/// A copy of a list to walk while the walk may change the list, kept from one walk to the next so that a walk of
/// every frame allocates nothing once it has grown. A walk that begins while another is under way, from within it,
/// gets a copy of its own.
///
///     for (const auto& unit : m_walk.Of(m_units)) { unit->Update(); }
template <class T>
class WalkCopy {
public:
    /// The items as they stand now; they are let go when the copy ends.
    class Copy {
    public:
        Copy(const Copy&) = delete;
        Copy& operator=(const Copy&) = delete;
        ~Copy() {
            if (m_owner) {
                m_owner->m_items.clear();
                m_owner->m_isWalking = false;
            }
        }

        auto begin() const { return m_items->begin(); }
        auto end() const { return m_items->end(); }
        auto rbegin() const { return m_items->rbegin(); }
        auto rend() const { return m_items->rend(); }
        bool empty() const { return m_items->empty(); }

    private:
        friend class WalkCopy;

        Copy(WalkCopy* owner, const std::vector<T>& items) : m_owner(owner) {
            if (m_owner) {
                m_owner->m_isWalking = true;
                m_owner->m_items.assign(items.begin(), items.end());
                m_items = &m_owner->m_items;
            } else {
                m_ownItems = items;
                m_items = &m_ownItems;
            }
        }

        WalkCopy* m_owner;
        std::vector<T> m_ownItems;
        const std::vector<T>* m_items = nullptr;
    };

    Copy Of(const std::vector<T>& items) { return Copy(m_isWalking ? nullptr : this, items); }

private:
    std::vector<T> m_items;
    bool m_isWalking = false;
};

} // namespace vusk
