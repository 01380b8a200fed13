#pragma once

namespace vusk::game {

/// Bounds how deeply casts may nest. A cast can set off another before it returns: a blow wakes the victim's
/// on-damage spell, whose heal wakes an on-heal spell that strikes again, or an instant effect chains into the next.
/// Without a cool-down such a loop would never end, so each nested cast holds one of these, and past the limit
/// casts are refused until the outer ones return.
///
/// Game code runs on the main thread only, so one count serves the whole game.
class SpellCastDepth {
public:
    /// The deepest nesting allowed; far beyond any chain that the tables mean to build.
    static constexpr int MAX_DEPTH = 16;

    SpellCastDepth() { ++s_depth; }
    ~SpellCastDepth() { --s_depth; }
    SpellCastDepth(const SpellCastDepth&) = delete;
    SpellCastDepth& operator=(const SpellCastDepth&) = delete;

    /// Whether one more nested cast may begin.
    static bool HasRoom() { return s_depth < MAX_DEPTH; }
    static int Depth() { return s_depth; }

private:
    static inline int s_depth = 0;
};

} // namespace vusk::game
