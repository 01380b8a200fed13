#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace vusk::engine {

/// A few threads beside the game's own, for work that needs nothing of the game's world: drawing glyphs, reading
/// pictures. Reached by Global<Workers>(); its threads end with the engine, once the work handed to them is done.
class Workers {
public:
    /// As many as the machine has cores beside the game's thread, up to MAX_THREADS.
    Workers();
    explicit Workers(int threads);
    Workers(const Workers&) = delete;
    Workers& operator=(const Workers&) = delete;
    ~Workers();

    static constexpr int MAX_THREADS = 3;

    /// The threads that may work on a share at once, the caller's included: the `slot` that ForEach hands out runs
    /// below it.
    int Slots() const { return static_cast<int>(m_threads.size()) + 1; }

    /// Calls `work(slot, index)` for every index below `count`, on the calling thread and on any worker that is free,
    /// and returns once every call has returned. No two calls at once share a slot; the caller's is 0. `work` must
    /// not throw.
    void ForEach(std::size_t count, const std::function<void(int slot, std::size_t index)>& work);

    /// Runs `job` on a worker, after the jobs handed over before it. `job` must not throw.
    void Post(std::function<void()> job);

private:
    struct Job {
        std::function<void(int slot)> run;
    };

    void Serve(int slot);

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<Job> m_jobs;
    bool m_stopping = false;
    std::vector<std::thread> m_threads;
};

} // namespace vusk::engine
