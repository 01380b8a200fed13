#pragma once

#include "platform/IPermissions.h"

#include <map>
#include <string>

namespace vusk::desktop {

/// Stands in for the device's permission dialogs. Every permission is granted unless a test says otherwise; a request
/// answers on the next frame with whatever has been set for it.
class LocalPermissions final : public platform::IPermissions {
public:
    /// What Check gives, and what a request answers.
    void SetAnswer(std::string_view name, platform::Permission answer) { m_answers[std::string(name)] = answer; }

    /// What a request turns the permission into, which is what it answers too.
    void SetRequestAnswer(std::string_view name, platform::Permission answer) {
        m_requestAnswers[std::string(name)] = answer;
    }

    int RequestCount() const { return m_requestCount; }

    platform::Permission Check(std::string_view name) override;
    void Request(std::string_view name, std::function<void(platform::Permission)> onAnswered) override;

private:
    std::map<std::string, platform::Permission, std::less<>> m_answers;
    std::map<std::string, platform::Permission, std::less<>> m_requestAnswers;
    int m_requestCount = 0;
};

} // namespace vusk::desktop
