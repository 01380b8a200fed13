#pragma once

#include "base/Tracked.h"
#include "engine/render/MipLevels.h"

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace vusk::engine {

class Texture;
class Workers;

/// The levels of one texture, being made ahead of its first drawing. Held by the texture, which takes them once.
class PreparedLevels : public std::enable_shared_from_this<PreparedLevels> {
public:
    ~PreparedLevels();

    /// Puts them first among those that no worker has begun on: the frame that is being drawn needs them now.
    void Hurry();

    /// The levels, once they are made: waits while a worker makes them. Nothing when no worker has begun on them yet,
    /// and then none ever will. `first` is the finest level that the device wants now, from which the textures that
    /// workers begin later are made. Throws what making them threw.
    std::optional<MipLevels> Take(int first);

private:
    friend class TexturePreparer;
    struct Core;
    enum class State { Waiting, Making, Made, Taken };

    PreparedLevels(std::shared_ptr<Core> core, int width, int height, std::function<MipLevels(int first)> make);

    const std::shared_ptr<Core> m_core;
    const int m_width;
    const int m_height;
    // Under the core's mutex, as is everything below.
    std::function<MipLevels(int first)> m_make;
    /// What the levels hold, from when a worker begins on them.
    std::size_t m_bytes = 0;
    State m_state = State::Waiting;
    /// The frames that have ended since they were made.
    int m_framesMade = 0;
    /// Wanted by the frame being drawn, which takes them at once: they are made whatever the others hold.
    bool m_hurried = false;
    std::optional<MipLevels> m_levels;
    std::exception_ptr m_failure;
};

/// Makes the mip levels of textures on the workers before they are first drawn, so that the game's thread has only to
/// send them to the device. It takes them in the order they were asked for, a few at a time, and waits while what is
/// made and not yet drawn would hold more than MAX_WAITING_BYTES. Reached by Global<TexturePreparer>().
class TexturePreparer : public Tracked {
public:
    TexturePreparer();
    TexturePreparer(const TexturePreparer&) = delete;
    TexturePreparer& operator=(const TexturePreparer&) = delete;
    /// Waits for the levels that are being made, and makes no more.
    ~TexturePreparer();

    /// A texture whose levels would pass this bound waits to be made until others have been drawn. About three pages
    /// fit at the half size that a small window draws, or one of the full size with its levels. The pages that a frame
    /// draws are made whatever the others hold, so a larger bound only makes more pages for screens shown later, which
    /// are mostly let go undrawn after holding their memory through the start.
    static constexpr std::size_t MAX_WAITING_BYTES = std::size_t{16} << 20;
    /// Leaves a worker for the glyphs that a frame draws together.
    static constexpr int MAX_AT_ONCE = 2;
    /// Levels made and not drawn within about two seconds are let go: a sprite may be made for a screen that is not
    /// shown for a long while, and its page is then made when it is drawn.
    static constexpr int MAX_UNDRAWN_FRAMES = 120;

    /// Whether there are workers beside the game's thread to make levels on.
    bool CanPrepare() const;

    /// Has `make` called on a worker, after the textures asked for before, from the finest level that the device
    /// wants when it begins, and hands the levels to `texture`'s next Texture::Levels.
    void Prepare(const Texture& texture, std::function<MipLevels(int first)> make);

private:
    using Core = PreparedLevels::Core;

    friend class PreparedLevels;

    /// Under the core's mutex: lets enough workers go for the textures that wait.
    static void StartWorkers(Core& core);
    /// On a worker: makes one texture after another while they may be made.
    static void MakeWhatWaits(Core& core);
    /// Under the core's mutex: the next texture that may be made now, out of the queue.
    static std::shared_ptr<PreparedLevels> TakeNext(Core& core);
    /// At the end of each frame.
    void LetGoOfTheUndrawn();

    std::shared_ptr<Core> m_core;
};

struct PreparedLevels::Core {
    std::mutex mutex;
    std::condition_variable changed;
    std::deque<std::weak_ptr<PreparedLevels>> waiting;
    /// Those made and not taken, among others that have been taken or have gone.
    std::vector<std::weak_ptr<PreparedLevels>> made;
    /// What the levels being made and made but not taken hold.
    std::size_t heldBytes = 0;
    /// The finest level that the device wants, as the game's thread last saw it.
    int first = 0;
    int working = 0;
    /// Null once the preparer has gone.
    Workers* workers = nullptr;
    std::weak_ptr<Core> self;
};

} // namespace vusk::engine
