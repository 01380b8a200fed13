#pragma once

#include "server/HttpServer.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <cstdint>
#include <mutex>
#include <stdexcept>
#include <utility>
#include <vector>

namespace vusk::server {

/// What other threads hand a loop: connections that they accepted, and answers made after the handler returned. It
/// outlives the loop, so that an answer made after the server has stopped is dropped rather than lost in freed memory.
struct HttpMailbox {
    int wake = -1;
    std::mutex mutex;
    std::vector<int> handed;
    std::vector<std::pair<std::uint64_t, HttpResponse>> answers;
    bool closed = false;

    HttpMailbox() : wake(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {
        if (wake < 0) {
            throw std::runtime_error("The server cannot watch its connections.");
        }
    }
    ~HttpMailbox() {
        for (const int fd : handed) {
            ::close(fd);
        }
        ::close(wake);
    }
    void Wake() {
        const std::uint64_t one = 1;
        [[maybe_unused]] const ssize_t written = ::write(wake, &one, sizeof one);
    }
    void Hand(int fd) {
        {
            std::lock_guard hold(mutex);
            if (closed) {
                ::close(fd);
                return;
            }
            handed.push_back(fd);
        }
        Wake();
    }
    void Post(std::uint64_t connection, HttpResponse&& response) {
        bool first = false;
        {
            std::lock_guard hold(mutex);
            if (closed) {
                return;
            }
            first = answers.empty();
            answers.emplace_back(connection, std::move(response));
        }
        // The loop takes every answer that waits each time it wakes, so only the first needs to wake it.
        if (first) {
            Wake();
        }
    }
};

} // namespace vusk::server
