#pragma once

#include <optional>
#include <string>
#include <vector>

namespace vusk::Vorlan {

/// One plain sentence for the player about their saved game: a key of the string tables, and the texts that fill in
/// its placeholders.
struct SaveNotice {
    std::string key;
    std::vector<std::string> parameters;

    bool operator==(const SaveNotice&) const = default;
};

/// What the player must be told about their saved game, such as that it was damaged and what became of it. The store,
/// the profile and the desktop's files post here at any moment, even before the game has begun; the game shows each
/// notice in the window as soon as it can, one after another. A notice is told once in a run, however often it is
/// posted, so that a disk that keeps failing does not bury the player in them.
class SaveNotices {
public:
    static void Post(std::string key, std::vector<std::string> parameters = {});

    /// The oldest notice that has not been shown yet.
    static std::optional<SaveNotice> Take();
    static bool HasPending();

    /// Every notice posted in this run, shown or not, oldest first.
    static const std::vector<SaveNotice>& Posted();

private:
    std::vector<SaveNotice> m_posted;
    std::size_t m_shown = 0;
};

} // namespace vusk::Vorlan
