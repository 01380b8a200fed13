#pragma once

#include "engine/Engine.h"
#include "platform/IHttp.h"

#include <iterator>
#include <utility>
#include <vector>

namespace vusk::Vorlan::Tessix {

/// The per-frame walk of a request manager over the requests on the wire, oldest first: the transfers are polled
/// once, then `process` is run on each entry, and an entry stays for the next frame while it returns false. Requests
/// that the callbacks of this walk send (a retry sends the same one again) join the end and wait for the next frame.
template <class Active, class Process>
void WalkActiveRequests(std::vector<Active>& active, Process&& process) {
    if (active.empty()) {
        return;
    }
    if (auto* http = engine::FindService<platform::IHttp>()) {
        http->Poll();
    }
    std::vector<Active> visiting = std::exchange(active, {});
    std::vector<Active> staying;
    for (Active& entry : visiting) {
        if (!process(entry)) {
            staying.push_back(std::move(entry));
        }
    }
    staying.insert(staying.end(), std::make_move_iterator(active.begin()), std::make_move_iterator(active.end()));
    active = std::move(staying);
}

} // namespace vusk::Vorlan::Tessix
