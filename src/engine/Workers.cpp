/*
 * Runs work on a small set of threads that share one queue of jobs. ForEach queues helpers that
 * draw indices from a common counter while the caller does the same, and Post queues a single job.
 * m_mutex guards the queue and the stop flag; each ForEach keeps its own count of finished calls.
 */
#include "engine/Workers.h"

#include <algorithm>
#include <atomic>
#include <memory>

namespace vusk::engine {
namespace {

int ThreadsBesideTheGame() {
    const int cores = static_cast<int>(std::thread::hardware_concurrency());
    // With 8 cores this gives 3 threads. An unknown core count is reported as 0, which clamps from
    // -1 to no threads.
    return std::clamp(cores - 1, 0, Workers::MAX_THREADS);
}

} // namespace

Workers::Workers() : Workers(ThreadsBesideTheGame()) {}

Workers::Workers(int threads) {
    // Slots start at 1 because 0 belongs to the thread that calls ForEach.
    for (int slot = 1; slot <= threads; ++slot) {
        m_threads.emplace_back([this, slot] { Serve(slot); });
    }
}

Workers::~Workers() {
    {
        const std::scoped_lock lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    for (std::thread& thread : m_threads) {
        thread.join();
    }
}

void Workers::ForEach(std::size_t count, const std::function<void(int slot, std::size_t index)>& work) {
    struct Shared {
        std::atomic<std::size_t> next{0};
        std::size_t done = 0; ///< Under the mutex.
        std::mutex mutex;
        std::condition_variable finished;
    };
    // Shared ownership keeps the counter alive for a helper that starts after ForEach has
    // returned.
    const auto shared = std::make_shared<Shared>();
    const auto drain = [shared, count, &work](int slot) {
        std::size_t finished = 0;
        for (std::size_t index = shared->next++; index < count; index = shared->next++) {
            work(slot, index);
            ++finished;
        }
        if (finished > 0) {
            const std::scoped_lock lock(shared->mutex);
            shared->done += finished;
            if (shared->done == count) {
                shared->finished.notify_all();
            }
        }
    };
    // A worker that comes to its share only after the caller has taken every index finds nothing left to do, and
    // never touches `work` again.
    const std::size_t helpers = std::min(m_threads.size(), count > 0 ? count - 1 : 0);
    // The caller takes a share itself, so two indices need just one helper.
    if (helpers > 0) {
        {
            const std::scoped_lock lock(m_mutex);
            for (std::size_t helper = 0; helper < helpers; ++helper) {
                m_jobs.push_back({drain});
            }
        }
        m_wake.notify_all();
    }
    drain(0);
    std::unique_lock lock(shared->mutex);
    shared->finished.wait(lock, [&] { return shared->done == count; });
}

void Workers::Post(std::function<void()> job) {
    if (m_threads.empty()) {
        job();
        return;
    }
    {
        const std::scoped_lock lock(m_mutex);
        m_jobs.push_back({[job = std::move(job)](int) { job(); }});
    }
    m_wake.notify_one();
}

void Workers::Serve(int slot) {
    for (;;) {
        Job job;
        {
            std::unique_lock lock(m_mutex);
            m_wake.wait(lock, [this] { return m_stopping || !m_jobs.empty(); });
            // Reached empty only when stopping, so jobs still queued are run before the thread
            // ends.
            if (m_jobs.empty()) {
                return;
            }
            job = std::move(m_jobs.front());
            m_jobs.pop_front();
        }
        job.run(slot);
    }
}

} // namespace vusk::engine
