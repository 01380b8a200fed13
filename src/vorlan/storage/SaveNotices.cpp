#include "vorlan/storage/SaveNotices.h"

#include "engine/Global.h"

#include <algorithm>

namespace vusk::Vorlan {

void SaveNotices::Post(std::string key, std::vector<std::string> parameters) {
    SaveNotice notice{std::move(key), std::move(parameters)};
    auto& posted = engine::Global<SaveNotices>().m_posted;
    if (std::ranges::find(posted, notice) == posted.end()) {
        posted.push_back(std::move(notice));
    }
}

std::optional<SaveNotice> SaveNotices::Take() {
    SaveNotices& self = engine::Global<SaveNotices>();
    if (self.m_shown == self.m_posted.size()) {
        return std::nullopt;
    }
    return self.m_posted[self.m_shown++];
}

bool SaveNotices::HasPending() {
    const SaveNotices& self = engine::Global<SaveNotices>();
    return self.m_shown < self.m_posted.size();
}

const std::vector<SaveNotice>& SaveNotices::Posted() {
    return engine::Global<SaveNotices>().m_posted;
}

} // namespace vusk::Vorlan
