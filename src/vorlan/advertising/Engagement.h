#pragma once

namespace vusk::Vorlan {

/// How many rewarded videos the player has finished today, kept in the preferences ("Ecount", with the day as
/// "Edate") so that the network can tell engaged players apart.
class Engagement final {
public:
    /// Today's count: the stored one when it was stored today, else 0, which is then stored.
    static int Restore();
    static int Count();
    /// One more finished video, today.
    static void Add();
};

} // namespace vusk::Vorlan
