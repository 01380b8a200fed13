/*
 * Turns each kind of log call into one OnMessage event with a severity, so whoever listens there
 * decides what a message leads to.
 */
#include "engine/Diagnostics.h"

#include "engine/Global.h"

#include <cstdlib>
#include <cxxabi.h>

namespace vusk::engine {
namespace {

void Log(Severity severity, std::string_view message) {
    Global<Diagnostics>().OnMessage.Raise(severity, message);
}

} // namespace

void LogInfo(std::string_view message) {
    Log(Severity::Info, message);
}

void LogWarning(std::string_view message) {
    Log(Severity::Warning, message);
}

void LogError(std::string_view message) {
    Log(Severity::Error, message);
}

void LogException(const std::exception& exception, std::string_view where) {
    Log(Severity::Exception,
        ShortTypeName(typeid(exception)) + ": " + exception.what() + " (in " + std::string(where) + ")");
}

// Cuts at the last colon before any template argument, so vusk::engine::Event<std::string> becomes
// Event<std::string> and the colons inside the brackets are ignored. When demangling fails, the
// raw type name is used.
std::string ShortTypeName(const std::type_info& type) {
    const std::unique_ptr<char, decltype(&std::free)> full(abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr),
                                                           &std::free);
    const std::string_view name = full ? full.get() : type.name();
    const std::size_t colon = name.rfind(':', name.find('<'));
    return std::string(colon == std::string_view::npos ? name : name.substr(colon + 1));
}

} // namespace vusk::engine
