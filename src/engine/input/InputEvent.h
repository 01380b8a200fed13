#pragma once

#include "base/Enum.h"
#include "engine/math/Vec.h"

#include <string>
#include <variant>

namespace vusk::engine {

/// The keys that mean something other than text. Escape is the back key; F12 is the developers'.
VUSK_ENUM(Key, Escape, Enter, Backspace, Delete, Left, Right, Home, End, F12);

// What a device reports. Positions are in screen pixels from the bottom left. There is one pointer: the finger, or the
// mouse with its primary button.

struct PointerMoved {
    Vec2 position;
};

struct PointerPressed {
    Vec2 position;
};

struct PointerReleased {
    Vec2 position;
};

/// The press was taken away, as when the window is minimised. It ends without a click.
struct PointerCancelled {};

/// In notches; y is positive when the wheel turns away from the player.
struct WheelTurned {
    Vec2 delta;
};

/// Sent again for each repeat of a held key, except Escape.
struct KeyPressed {
    Key key;
};

struct TextTyped {
    std::string utf8;
};

using InputEvent =
    std::variant<PointerMoved, PointerPressed, PointerReleased, PointerCancelled, WheelTurned, KeyPressed, TextTyped>;

} // namespace vusk::engine
