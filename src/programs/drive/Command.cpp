/*
 * Reads the arguments of a script line on demand, as words, numbers, times or screen positions.
 * Single arguments go through Word, so a missing one fails there before anything is parsed, while
 * Rest gives an empty text instead.
 */
#include "programs/drive/Command.h"

#include "base/Numbers.h"
#include "base/Strings.h"

namespace vusk::drive {

const std::string& Call::Word(std::size_t index) const {
    if (!Has(index)) {
        throw Failure("an argument is missing");
    }
    return arguments[index];
}

double Call::Number(std::size_t index) const {
    // ParseDouble's result may still be infinite or NaN, which would slip through later range
    // checks.
    const std::optional<double> number = ParseDouble(Word(index));
    if (!number || !std::isfinite(*number)) {
        throw Failure(Word(index) + " is not a number");
    }
    return *number;
}

double Call::Seconds(std::size_t index) const {
    if (Number(index) < 0) {
        throw Failure("a time cannot be negative");
    }
    return Number(index);
}

std::string Call::Rest(std::size_t index) const {
    return Has(index) ? Join(std::span(arguments).subspan(index), " ") : "";
}

double Call::Coordinate(std::size_t index, int side) const {
    const std::string& word = Word(index);
    if (!word.ends_with('%')) {
        return Number(index);
    }
    const std::optional<double> share = ParseDouble(std::string_view(word).substr(0, word.size() - 1));
    if (!share || !std::isfinite(*share)) {
        throw Failure(word + " is not a share of the screen");
    }
    // With a side of 640, "25%" gives 160.
    return *share / 100 * side;
}

engine::Vec2 Call::Point(std::size_t index) const {
    const desktop::ScreenSize screen = driver.Options().screen;
    const double x = Coordinate(index, screen.width);
    const double y = Coordinate(index + 1, screen.height);
    // The far edges themselves are allowed, so "100%" passes.
    if (x < 0 || y < 0 || x > screen.width || y > screen.height) {
        throw Failure(Word(index) + " " + Word(index + 1) + " is off screen");
    }
    // Flips y to count from the bottom: 100 on a screen 1136 high becomes 1036.
    return {static_cast<float>(x), static_cast<float>(screen.height - y)};
}

} // namespace vusk::drive
