/*
 * Looks permissions up in the set answers, Granted by default, and turns a request into a posted
 * callback.
 */
#include "desktop/services/LocalPermissions.h"

#include "engine/Engine.h"

namespace vusk::desktop {

platform::Permission LocalPermissions::Check(std::string_view name) {
    const auto answer = m_answers.find(name);
    return answer != m_answers.end() ? answer->second : platform::Permission::Granted;
}

void LocalPermissions::Request(std::string_view name, std::function<void(platform::Permission)> onAnswered) {
    ++m_requestCount;
    if (const auto change = m_requestAnswers.find(name); change != m_requestAnswers.end()) {
        m_answers[std::string(name)] = change->second;
    }
    // Check runs now, after the change above, so a SetAnswer made before the callback runs does
    // not alter it.
    engine::Engine::Current().Post([answer = Check(name), onAnswered = std::move(onAnswered)] { onAnswered(answer); });
}

} // namespace vusk::desktop
