/*
 * Keeps the notices of the whole run in one global vector, oldest first. m_shown splits it: those
 * before it have been taken, and those from it on are waiting. Post appends, Take moves the split
 * on by one, and Withdraw erases from the waiting part only.
 */
#include "vorlan/storage/SaveNotices.h"

#include "engine/Diagnostics.h"
#include "engine/Global.h"
#include "vorlan/localisation/Localisation.h"

#include <algorithm>
#include <ranges>

namespace vusk::Vorlan {

void SaveNotices::Post(std::string key, std::vector<std::string> parameters) {
    SaveNotices& self = engine::Global<SaveNotices>();
    SaveNotice notice{std::move(key), std::move(parameters)};
    // Only a waiting notice with the same key and parameters counts as a duplicate, so one that
    // was already taken can be posted again.
    const auto waiting = self.m_posted | std::views::drop(self.m_shown);
    if (std::ranges::find(waiting, notice, &Posting::notice) == waiting.end()) {
        Log(self.m_posted.emplace_back(std::move(notice)));
    }
}

std::optional<SaveNotice> SaveNotices::Withdraw(std::initializer_list<std::string_view> keys) {
    SaveNotices& self = engine::Global<SaveNotices>();
    const auto waiting = std::ranges::find_if(
        self.m_posted.begin() + std::ptrdiff_t(self.m_shown), self.m_posted.end(),
        [&](const Posting& posting) { return std::ranges::find(keys, posting.notice.key) != keys.end(); });
    if (waiting == self.m_posted.end()) {
        return std::nullopt;
    }
    SaveNotice notice = std::move(waiting->notice);
    // The erased notice lies at or after m_shown, so the split stays right: with 4 posted and 2
    // shown, 3 remain and 2 still count as shown.
    self.m_posted.erase(waiting);
    return notice;
}

std::optional<SaveNotice> SaveNotices::Take() {
    SaveNotices& self = engine::Global<SaveNotices>();
    if (self.m_shown == self.m_posted.size()) {
        return std::nullopt;
    }
    Posting& posting = self.m_posted[self.m_shown++];
    // Logs a notice that was posted before the strings were loaded; isLogged keeps the others from
    // being logged twice.
    Log(posting);
    return posting.notice;
}

bool SaveNotices::HasPending() {
    const SaveNotices& self = engine::Global<SaveNotices>();
    return self.m_shown < self.m_posted.size();
}

std::vector<SaveNotice> SaveNotices::Posted() {
    std::vector<SaveNotice> notices;
    for (const Posting& posting : engine::Global<SaveNotices>().m_posted) {
        notices.push_back(posting.notice);
    }
    return notices;
}

void SaveNotices::Log(Posting& posting) {
    if (!posting.isLogged && Localisation::StringsLoaded()) {
        posting.isLogged = true;
        const SaveNotice& notice = posting.notice;
        engine::LogWarning(Localisation::TranslateWithParameter(
            notice.key, std::vector<FormatArg>(notice.parameters.begin(), notice.parameters.end())));
    }
}

} // namespace vusk::Vorlan
