/*
 * Checks the worker pool from two sides: ForEach must hand out each index exactly once without
 * running one slot twice at a time, and posted jobs must neither block a ForEach nor lose their
 * order. The second test holds the single worker on a promise, which has to be kept before the
 * pool's scope closes, because the pool waits there for its jobs.
 */
#include "engine/Workers.h"

#include <gmock/gmock.h>

#include <atomic>
#include <future>
#include <set>
#include <thread>

namespace vusk::engine {
namespace {

TEST(Workers, EveryIndexIsDoneOnceAndNoSlotRunsTwoAtOnce) {
    for (const int threads : {0, 1, 3}) {
        Workers workers(threads);
        // The caller has a slot beside the threads, so a pool of 0 threads still has one.
        ASSERT_EQ(workers.Slots(), threads + 1);
        for (const std::size_t count : {0U, 1U, 2U, 500U}) {
            std::vector<std::atomic<int>> done(count);
            std::vector<std::atomic<int>> busy(static_cast<std::size_t>(workers.Slots()));
            std::atomic<bool> overlapped = false;
            workers.ForEach(count, [&](int slot, std::size_t index) {
                // The increment yields the former count, so anything but 0 means another call is
                // inside this slot.
                if (busy.at(static_cast<std::size_t>(slot))++ != 0) {
                    overlapped = true;
                }
                ++done[index];
                --busy[static_cast<std::size_t>(slot)];
            });
            for (const auto& times : done) {
                EXPECT_EQ(times, 1) << count << " on " << threads;
            }
            EXPECT_FALSE(overlapped);
        }
    }
}

TEST(Workers, ForEachGoesOnWhileEveryWorkerIsBusyAndPostedJobsRunInOrder) {
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::vector<int> order;
    std::mutex mutex;
    {
        Workers workers(1);
        workers.Post([released, &order, &mutex] {
            released.wait();
            const std::scoped_lock lock(mutex);
            order.push_back(1);
        });
        workers.Post([&order, &mutex] {
            const std::scoped_lock lock(mutex);
            order.push_back(2);
        });
        // The only worker is held: the caller does every index itself rather than wait for it.
        std::set<int> slots;
        workers.ForEach(20, [&](int slot, std::size_t) {
            const std::scoped_lock lock(mutex);
            slots.insert(slot);
        });
        // Slot 0 is the caller's own; the held worker would have added a 1.
        EXPECT_THAT(slots, testing::ElementsAre(0));
        release.set_value();
    }
    // The workers finish what they were handed before they end.
    EXPECT_THAT(order, testing::ElementsAre(1, 2));
}

} // namespace
} // namespace vusk::engine
