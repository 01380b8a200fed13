#pragma once

#include "programs/drive/Driver.h"

#include <iosfwd>

namespace vusk::drive {

/// One line of a script, as its command sees it. An argument that does not fit throws Failure.
struct Call {
    bool Has(std::size_t index) const { return index < arguments.size(); }
    const std::string& Word(std::size_t index) const;
    double Number(std::size_t index) const;
    double Number(std::size_t index, double otherwise) const { return Has(index) ? Number(index) : otherwise; }
    /// A number that is not negative.
    double Seconds(std::size_t index) const;

    /// The arguments from this one on, as one text.
    std::string Rest(std::size_t index) const;

    /// Two arguments that count from the top left, as in a screenshot, as a position of the engine's. Each is in
    /// pixels, or in a share of the screen's width or height when it ends in "%", which holds on any shape of screen.
    engine::Vec2 Point(std::size_t index) const;

    Driver& driver;
    std::ostream& out;
    std::vector<std::string> arguments;

private:
    double Coordinate(std::size_t index, int side) const;
};

/// Something that a script can say. It fails by throwing.
struct Command {
    /// The name and the arguments, such as "wait-for TARGET [SECONDS]", from which their number is checked. A last
    /// one that ends in "..." takes the rest of the line.
    std::string_view usage;
    void (*run)(const Call& call);
    /// Whether to start the game first, if it is not running yet.
    bool needsGame = true;
};

using Commands = std::vector<Command>;

} // namespace vusk::drive
