#pragma once

#include "base/Event.h"

#include <exception>
#include <string>
#include <string_view>

namespace vusk::engine {

enum class Severity { Info, Warning, Error, Exception };

/// The device log. The program decides who listens: a player's errors go to standard error and play goes on, while a
/// test or a play script fails on them.
struct Diagnostics {
    Event<Severity, std::string_view> OnMessage;
};

void LogInfo(std::string_view message);
void LogWarning(std::string_view message);
void LogError(std::string_view message);

/// `where` names the callback or routine at which the exception stopped.
void LogException(const std::exception& exception, std::string_view where);

/// Calls game code from the engine: an exception stops here and is logged.
template <class Function>
void Guarded(std::string_view where, Function&& function) {
    try {
        function();
    } catch (const std::exception& exception) {
        LogException(exception, where);
    }
}

/// The name of a class without its namespaces, for messages.
std::string ShortTypeName(const std::type_info& type);

} // namespace vusk::engine
