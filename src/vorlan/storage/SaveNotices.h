#pragma once

#include <initializer_list>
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
/// notice in the window as soon as it can, one after another.
///
/// Each notice is also written to the log as a warning, in the player's language, once the texts are loaded. A notice
/// that is already waiting to be shown is not posted again, so that a disk that keeps failing does not bury the
/// player in them.
class SaveNotices {
public:
    static void Post(std::string key, std::vector<std::string> parameters = {});

    /// Takes back the oldest notice with one of these keys that has not been shown yet, when what it says no longer
    /// holds, so that another can say what does.
    static std::optional<SaveNotice> Withdraw(std::initializer_list<std::string_view> keys);

    /// The oldest notice that has not been shown yet.
    static std::optional<SaveNotice> Take();
    static bool HasPending();

    /// Every notice posted in this run, shown or not, oldest first.
    static std::vector<SaveNotice> Posted();

private:
    struct Posting {
        SaveNotice notice;
        bool isLogged = false;
    };

    static void Log(Posting& posting);

    std::vector<Posting> m_posted;
    std::size_t m_shown = 0;
};

} // namespace vusk::Vorlan
