#pragma once

#include <memory>
#include <optional>
#include <tuple>

namespace vusk::Vorlan {

/// Lets a routine wait for a callback, which may still be called after the routine has gone.
///
///     const Answer<bool> answer;
///     service.Ask(answer.Callback());
///     co_await answer.Arrival();
///     const auto& [yes] = answer.Get();
template <class... Args>
class Answer {
public:
    auto Callback() const {
        return [slot = m_slot](Args... args) { slot->arguments.emplace(std::move(args)...); };
    }
    auto Arrival() const { return m_slot; }
    const std::tuple<Args...>& Get() const { return m_slot->arguments.value(); }

private:
    struct Slot {
        bool IsDone() const { return arguments.has_value(); }

        std::optional<std::tuple<Args...>> arguments;
    };

    std::shared_ptr<Slot> m_slot = std::make_shared<Slot>();
};

} // namespace vusk::Vorlan
