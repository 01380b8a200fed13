#include "engine/render/TexturePreparer.h"

#include "engine/Engine.h"
#include "engine/Global.h"
#include "engine/Workers.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureQuality.h"

#include <algorithm>

namespace vusk::engine {

PreparedLevels::PreparedLevels(std::shared_ptr<Core> core, int width, int height,
                               std::function<MipLevels(int first)> make)
    : m_core(std::move(core)), m_width(width), m_height(height), m_make(std::move(make)) {}

PreparedLevels::~PreparedLevels() {
    // The last reference is gone, so nothing else reads the state. Levels made for a texture that went before its
    // drawing no longer count against the bound. No reference to made levels is dropped under the mutex.
    if (m_state == State::Made) {
        const std::scoped_lock lock(m_core->mutex);
        m_core->heldBytes -= m_bytes;
        TexturePreparer::StartWorkers(*m_core);
    }
}

void PreparedLevels::Hurry() {
    const std::scoped_lock lock(m_core->mutex);
    if (m_state != State::Waiting) {
        return;
    }
    // Compared without locking them: a reference taken under the mutex must not be the last.
    const std::weak_ptr<PreparedLevels> self = weak_from_this();
    std::erase_if(m_core->waiting, [&](const std::weak_ptr<PreparedLevels>& waiting) {
        return !waiting.owner_before(self) && !self.owner_before(waiting);
    });
    m_core->waiting.push_front(self);
    m_hurried = true;
    TexturePreparer::StartWorkers(*m_core);
}

std::optional<MipLevels> PreparedLevels::Take(int first) {
    std::unique_lock lock(m_core->mutex);
    m_core->first = first;
    if (m_state == State::Waiting || m_state == State::Taken) {
        m_state = State::Taken;
        m_make = nullptr;
        return std::nullopt;
    }
    m_core->changed.wait(lock, [this] { return m_state == State::Made; });
    m_state = State::Taken;
    m_core->heldBytes -= m_bytes;
    TexturePreparer::StartWorkers(*m_core);
    lock.unlock();
    if (m_failure) {
        std::rethrow_exception(std::exchange(m_failure, nullptr));
    }
    return std::exchange(m_levels, std::nullopt);
}

TexturePreparer::TexturePreparer() : m_core(std::make_shared<Core>()) {
    m_core->self = m_core;
    // Asked for first, so that the workers outlive the preparer, whose end waits for them.
    m_core->workers = &Global<Workers>();
    if (Engine::Exists()) {
        Engine::Current().OnFrameEnded.Add(this, &TexturePreparer::LetGoOfTheUndrawn);
    }
}

TexturePreparer::~TexturePreparer() {
    std::unique_lock lock(m_core->mutex);
    m_core->workers = nullptr;
    m_core->waiting.clear();
    m_core->changed.wait(lock, [this] { return m_core->working == 0; });
}

bool TexturePreparer::CanPrepare() const {
    return m_core->workers && m_core->workers->Slots() > 1;
}

void TexturePreparer::Prepare(const Texture& texture, std::function<MipLevels(int first)> make) {
    if (!CanPrepare()) {
        return;
    }
    // The texture holds it, and the queue only looks: a texture that goes takes its place in the queue with it.
    std::shared_ptr<PreparedLevels> prepared(
        new PreparedLevels(m_core, texture.Width(), texture.Height(), std::move(make)));
    texture.AwaitLevels(prepared);
    const std::scoped_lock lock(m_core->mutex);
    // Read here, on the game's thread: a small screen may do without the finest level.
    m_core->first = std::min(TextureQuality::LevelsToDrop(), MipLevels::LAST);
    m_core->waiting.push_back(prepared);
    StartWorkers(*m_core);
}

void TexturePreparer::StartWorkers(Core& core) {
    if (!core.workers) {
        return;
    }
    // A worker that finds nothing it may make goes back at once, so counting roughly is enough. Those working may all
    // be busy making others: what waits wants workers beside them.
    const auto startable = std::ranges::count_if(core.waiting, [](const std::weak_ptr<PreparedLevels>& waiting) {
        const std::shared_ptr<PreparedLevels> levels = waiting.lock();
        return levels && levels->m_state == PreparedLevels::State::Waiting;
    });
    for (auto wanted = std::min<std::ptrdiff_t>(core.working + startable, MAX_AT_ONCE); core.working < wanted;
         ++core.working) {
        core.workers->Post([core = core.self.lock()] { MakeWhatWaits(*core); });
    }
}

void TexturePreparer::MakeWhatWaits(Core& core) {
    std::unique_lock lock(core.mutex);
    while (core.workers) {
        std::shared_ptr<PreparedLevels> next = TakeNext(core);
        if (!next) {
            break;
        }
        next->m_state = PreparedLevels::State::Making;
        core.heldBytes += next->m_bytes;
        const int first = core.first;
        std::function<MipLevels(int first)> make = std::move(next->m_make);
        lock.unlock();

        std::optional<MipLevels> levels;
        std::exception_ptr failure;
        try {
            levels = make(first);
        } catch (...) {
            failure = std::current_exception();
        }
        make = nullptr;

        lock.lock();
        next->m_levels = std::move(levels);
        next->m_failure = failure;
        next->m_state = PreparedLevels::State::Made;
        core.made.push_back(next);
        core.changed.notify_all();
        lock.unlock();
        next.reset();
        lock.lock();
    }
    --core.working;
    core.changed.notify_all();
}

std::shared_ptr<PreparedLevels> TexturePreparer::TakeNext(Core& core) {
    while (!core.waiting.empty()) {
        std::shared_ptr<PreparedLevels> next = core.waiting.front().lock();
        if (!next || next->m_state != PreparedLevels::State::Waiting) {
            core.waiting.pop_front();
            continue;
        }
        // However large, a texture is made when nothing else is held, or it never would be. One that the frame needs
        // is made even so: those that hold the bound may be for screens that are shown much later.
        next->m_bytes = MipLevels::BytesOf(next->m_width, next->m_height, core.first);
        if (!next->m_hurried && core.heldBytes > 0 && core.heldBytes + next->m_bytes > MAX_WAITING_BYTES) {
            return nullptr;
        }
        core.waiting.pop_front();
        return next;
    }
    return nullptr;
}

void TexturePreparer::LetGoOfTheUndrawn() {
    // Looked at under the mutex and let go after it: the last reference to made levels takes the mutex as it goes.
    std::vector<std::shared_ptr<PreparedLevels>> seen;
    const std::scoped_lock lock(m_core->mutex);
    std::erase_if(m_core->made, [&](const std::weak_ptr<PreparedLevels>& made) {
        std::shared_ptr<PreparedLevels> levels = made.lock();
        if (!levels || levels->m_state != PreparedLevels::State::Made) {
            return true;
        }
        const bool isOld = ++levels->m_framesMade > MAX_UNDRAWN_FRAMES;
        if (isOld) {
            levels->m_state = PreparedLevels::State::Taken;
            levels->m_levels.reset();
            levels->m_failure = nullptr;
            m_core->heldBytes -= levels->m_bytes;
        }
        seen.push_back(std::move(levels));
        return isOld;
    });
    StartWorkers(*m_core);
}

} // namespace vusk::engine
