#pragma once

#include <compare>
#include <cstdint>
#include <vector>

namespace vusk::engine {

class Batcher;
class Drawable;
struct View;

/// Drawables that are sorted among one another. They add and remove themselves.
/// The order is kept from frame to frame, so that a frame in which it has not changed sorts nothing, and it is worked
/// out once for all the passes of a draw list.
class DrawQueue {
public:
    void Add(Drawable& drawable) {
        m_entries.push_back({{}, &drawable});
        m_sortedFor = 0;
    }
    void Remove(const Drawable& drawable);

    /// Every member, in no particular order.
    std::vector<Drawable*> Members() const;

    /// A member that throws is logged, and the others are still drawn.
    void Draw(const View& view, Batcher& batcher);

private:
    struct Key {
        int layer;
        int order;
        float nearness;
        std::uint64_t serial;

        auto operator<=>(const Key&) const = default;
    };

    struct Entry {
        Key key;
        Drawable* drawable;
    };

    void Sort();

    std::vector<Entry> m_entries;
    /// The number of the draw list that the order was last worked out for, or 0 when it must be again.
    std::uint64_t m_sortedFor = 0;
};

} // namespace vusk::engine
