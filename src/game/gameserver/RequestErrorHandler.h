#pragma once

#include "engine/scene/Component.h"
#include "game/gameserver/RequestManager.h"
#include "vorlan/tessix/Error.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace vusk::Vorlan::Tessix {
class TessixManager;
}

namespace vusk::game::AppServer {

class BaseAppServerManager;

/// Reacts to a completed game-server request.
using HandleRequestError = std::function<void(Request&)>;

/// What an error dialog would say: a title, a message, the code, and its buttons.
class ErrorContext {
public:
    struct ErrorButton {
        std::string Text;
        std::function<void()> Action;
    };

    ErrorContext(std::string title, std::string message, std::string code, std::vector<ErrorButton> buttons);

    const std::string& Title() const { return m_title; }
    const std::string& Message() const { return m_message; }
    const std::string& Code() const { return m_errorCode; }
    const std::vector<ErrorButton>& Buttons() const { return m_buttons; }

private:
    std::string m_title;
    std::string m_message;
    std::string m_errorCode;
    std::vector<ErrorButton> m_buttons;
};

/// Runs the handlers registered for a game-server error code or an HTTP status after every completed request, and
/// records and logs the failures of both servers. A handler is removed by the id that adding it gave.
class BaseRequestErrorHandler : public engine::Component, public IRequestErrorHandler {
public:
    using HandlerId = std::uint64_t;
    static constexpr const char* TESSIX_ERROR_PREFIX = "[Tessix Request Error] ";
    static constexpr const char* SERVER_ERROR_PREFIX = "[Server Request Error] ";

    /// The texts of a default error description: localisation keys, set on the component.
    struct DefaultErrorStrings {
        std::string Title;
        std::string Message;
        std::string Confirm;
        std::string Cancel;
    };

    virtual void Initialise(Vorlan::Tessix::TessixManager* tessix, BaseAppServerManager* server);

    void HandleErrors(Request& request) override;
    /// The same handler may be added twice, and then runs twice.
    HandlerId AddErrorHandler(Error errorCode, HandleRequestError handler);
    HandlerId AddErrorHandler(int httpStatusCode, HandleRequestError handler);
    void RemoveErrorHandler(Error errorCode, HandlerId handler);
    void RemoveErrorHandler(int httpStatusCode, HandlerId handler);

    void SetDefaultTessixErrorContext(Vorlan::Tessix::Error code);
    void LogTessixError(Vorlan::Tessix::Error code) const;
    void SetDefaultServerErrorContext(std::string_view errorMessage, std::optional<int> errorCode = std::nullopt);
    void LogServerError(std::string_view error, std::optional<int> errorCode = std::nullopt) const;

    const std::optional<ErrorContext>& MostRecentErrorContext() const { return m_recentError; }

    void OnDestroy() override;

protected:
    BaseAppServerManager* Server() const { return m_server; }

    DefaultErrorStrings m_defaultServerErrorStrings;
    DefaultErrorStrings m_defaultTessixErrorStrings;

private:
    struct Handler {
        HandlerId id;
        HandleRequestError handler;
    };
    void OnTessixError(Vorlan::Tessix::Error code);
    static void Run(const std::map<int, std::vector<Handler>>& table, int code, Request& request);

    Vorlan::Tessix::TessixManager* m_tessix = nullptr;
    BaseAppServerManager* m_server = nullptr;
    std::vector<std::pair<Vorlan::Tessix::Error, std::uint64_t>> m_tessixHandlers;
    std::optional<ErrorContext> m_recentError;
    std::map<int, std::vector<Handler>> m_appErrorHandlers;
    std::map<int, std::vector<Handler>> m_httpErrorHandlers;
    HandlerId m_nextHandlerId = 1;
};

/// The game's error handler. A session that the game server refused marks its log-in as over, so that the call's
/// retry first logs the player in again.
class RequestErrorHandler final : public BaseRequestErrorHandler {
public:
    static void Describe(engine::Type<RequestErrorHandler>& type);

    void Initialise(Vorlan::Tessix::TessixManager* tessix, BaseAppServerManager* server) override;

private:
    void OnSessionExpired(Request& request);
};

} // namespace vusk::game::AppServer
