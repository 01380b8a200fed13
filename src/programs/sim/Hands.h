#pragma once

namespace vusk::sim {

/// How long a player takes to read a line of the tutorial's speech before tapping it away.
constexpr double READING_SECONDS = 1.0;
/// How long a player gives a screen that came up by itself before pressing back on it: the chest's cards turn, the
/// results of an audit are read.
constexpr double SCREEN_SECONDS = 1.0;
/// How often a player's finger lands: a steady, unhurried pace.
constexpr double TAP_SECONDS = 0.25;

/// The simulated player's one finger, which the lessons and the attacks share: the moment of its last deliberate tap
/// on a screen, which the next waits on, whoever makes it.
struct Hands {
    double lastTap = -1;
};

} // namespace vusk::sim
