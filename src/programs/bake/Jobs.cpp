/*
 * Hands the jobs to a pool of threads that draw indices from one atomic counter, so whichever
 * thread is free takes the next job. A worker writes a failure only to the slot of its own job,
 * which needs no lock, while a mutex guards the count and the progress output. Once the workers
 * are joined, the filled slots become one exception in job order.
 */
#include "programs/bake/Jobs.h"

#include <algorithm>
#include <atomic>
#include <fmt/core.h>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <unistd.h>
#include <vector>

namespace vusk::bake {
namespace {

/// A terminal gets one line that counts up; a log gets a line for each quarter of the work.
void ShowProgress(std::string_view title, size_t done, size_t total) {
    constexpr size_t LOG_LINES = 4;
    if (isatty(STDOUT_FILENO) != 0) {
        fmt::print("\rBaking {}: {}/{}{}", title, done, total, done == total ? "\n" : "");
    } else if (done * LOG_LINES / total != (done - 1) * LOG_LINES / total) {
        fmt::print("-- Baking {}: {}/{}\n", title, done, total);
    }
    std::fflush(stdout);
}

void ThrowFailures(std::span<const std::string> failures) {
    std::string report;
    for (const std::string& failure : failures) {
        if (!failure.empty()) {
            report += (report.empty() ? "" : "\n") + failure;
        }
    }
    if (!report.empty()) {
        throw std::runtime_error(report);
    }
}

} // namespace

void RunJobs(std::string_view title, std::span<const Job> jobs) {
    std::vector<std::string> failures(jobs.size());
    std::atomic<size_t> next = 0;
    std::mutex progressMutex;
    size_t done = 0;

    const auto work = [&] {
        for (size_t index = next++; index < jobs.size(); index = next++) {
            try {
                jobs[index]();
            } catch (const std::exception& error) {
                failures[index] = error.what();
            }
            const std::scoped_lock lock(progressMutex);
            ShowProgress(title, ++done, jobs.size());
        }
    };

    const size_t cores = std::max(1U, std::thread::hardware_concurrency());
    std::vector<std::jthread> workers;
    while (workers.size() < std::min(cores, jobs.size())) {
        workers.emplace_back(work);
    }
    // Destroying a jthread joins it, so past this line no worker touches the locals that it
    // captured by reference.
    workers.clear();
    ThrowFailures(failures);
}

} // namespace vusk::bake
