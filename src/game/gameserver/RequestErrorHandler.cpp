/*
 * Sorts failures into handler tables and keeps a description of the latest one. Platform failures
 * arrive through callbacks registered in Initialise, while game-server requests come in through
 * HandleErrors once they have completed. Both tables draw their ids from one counter, and both
 * kinds of failure overwrite the same recent error context. The derived handler adds one reaction
 * of its own, to an expired session, which also resets the log-in state.
 */
#include "game/gameserver/RequestErrorHandler.h"

#include "engine/content/Type.h"
#include "game/gameserver/ServerManager.h"
#include "game/gameserver/UserService.h"
#include "vorlan/core/ZVKLog.h"
#include "vorlan/tessix/Request.h"
#include "vorlan/tessix/TessixManager.h"

#include <array>

namespace vusk::game::AppServer {

using Vorlan::ZVKLog;
namespace Tessix = Vorlan::Tessix;

ErrorContext::ErrorContext(std::string title, std::string message, std::string code, std::vector<ErrorButton> buttons)
    : m_title(std::move(title)),
      m_message(std::move(message)),
      m_errorCode(std::move(code)),
      m_buttons(std::move(buttons)) {
    // An empty list is only logged; the context is still built, so a reader of Buttons must cope
    // with none.
    if (m_buttons.empty()) {
        ZVKLog::Error("AIIIYA, you need atleast one button action.");
    }
}

void BaseRequestErrorHandler::Initialise(Tessix::TessixManager* tessix, BaseAppServerManager* server) {
    m_tessix = tessix;
    // Stored before the early return, so that game-server errors are still handled when there is
    // no platform client.
    m_server = server;
    if (!m_tessix) {
        return;
    }
    static constexpr std::array CODES{
        Tessix::Error::ServiceUnavailable,  Tessix::Error::InvalidSession,       Tessix::Error::ExpiredSession,
        Tessix::Error::UserBanned,          Tessix::Error::LoginFailed,          Tessix::Error::BindFailed,
        Tessix::Error::CreateAccountFailed, Tessix::Error::UpgradeAccountFailed, Tessix::Error::InvalidFacebookToken};
    for (const Tessix::Error code : CODES) {
        // The token is checked before any member is touched, since the platform client holds this
        // callback and could run it after the component is gone.
        const auto id = m_tessix->AddErrorHandler(code, [this, alive = Token()](Tessix::Request& request) {
            if (alive.IsAlive()) {
                OnTessixError(request.Status() ? request.Status()->TessixError : Tessix::Error::Unknown);
            }
        });
        // Removal needs the code as well as the id, so the pair is kept for OnDestroy.
        m_tessixHandlers.emplace_back(code, id);
    }
}

void BaseRequestErrorHandler::OnDestroy() {
    if (m_tessix) {
        for (const auto& [code, id] : m_tessixHandlers) {
            m_tessix->RemoveErrorHandler(code, id);
        }
    }
    m_tessixHandlers.clear();
}

// The context is recorded even while the platform client suppresses errors; suppression silences
// the log alone.
void BaseRequestErrorHandler::OnTessixError(Tessix::Error code) {
    SetDefaultTessixErrorContext(code);
    LogTessixError(code);
}

void BaseRequestErrorHandler::SetDefaultTessixErrorContext(Tessix::Error code) {
    // The message is the code's own name, and the number goes in as text. One button with no
    // action satisfies the constructor's check, so whoever shows the context must allow for an
    // empty Action.
    m_recentError.emplace(m_defaultTessixErrorStrings.Title, ToString(code), std::to_string(static_cast<int>(code)),
                          std::vector<ErrorContext::ErrorButton>{{m_defaultTessixErrorStrings.Confirm, nullptr}});
}

void BaseRequestErrorHandler::LogTessixError(Tessix::Error code) const {
    if (m_tessix && m_tessix->SuppressErrors()) {
        return;
    }
    ZVKLog::Error("{0} {1} {2}", TESSIX_ERROR_PREFIX, static_cast<int>(code), ToString(code));
}

// The caller's message is left out of the context, which shows the configured text instead; the
// detail reaches the log through LogServerError. A missing code is shown as "-".
void BaseRequestErrorHandler::SetDefaultServerErrorContext(std::string_view /*errorMessage*/,
                                                           std::optional<int> errorCode) {
    m_recentError.emplace(m_defaultServerErrorStrings.Title, m_defaultServerErrorStrings.Message,
                          errorCode ? std::to_string(*errorCode) : std::string("-"),
                          std::vector<ErrorContext::ErrorButton>{{m_defaultServerErrorStrings.Confirm, nullptr}});
}

void BaseRequestErrorHandler::LogServerError(std::string_view error, std::optional<int> errorCode) const {
    if (m_server && m_server->SuppressErrors()) {
        return;
    }
    if (errorCode) {
        ZVKLog::Error("{0} {1} {2}", SERVER_ERROR_PREFIX, *errorCode, error);
    } else {
        ZVKLog::Error("{0} {1}", SERVER_ERROR_PREFIX, error);
    }
}

// A code that has no entry does nothing, so callers need not check whether anyone listens.
void BaseRequestErrorHandler::Run(const std::map<int, std::vector<Handler>>& table, int code, Request& request) {
    const auto found = table.find(code);
    if (found == table.end()) {
        return;
    }
    // A handler may add or remove others: walk the list as it stood.
    const std::vector<Handler> handlers = found->second;
    for (const Handler& entry : handlers) {
        entry.handler(request);
    }
}

void BaseRequestErrorHandler::HandleErrors(Request& request) {
    if (!request.Status()) {
        return;
    }
    // Copied, because a handler may send the request again or complete it with a new status. Both
    // lookups then use the outcome that started this pass: error 1004 with HTTP status 401 runs
    // the handlers for 1004 and then those for 401. Successes are looked up too, so handlers added
    // for None or for 200 run on good replies.
    const RequestStatus status = *request.Status();
    Run(m_appErrorHandlers, static_cast<int>(status.Error), request);
    Run(m_httpErrorHandlers, status.HttpStatusCode, request);
}

BaseRequestErrorHandler::HandlerId BaseRequestErrorHandler::AddErrorHandler(Error errorCode,
                                                                            HandleRequestError handler) {
    // The entry stores the current id and the return hands out the same one before it advances.
    // Since the counter is shared by both tables, no two handlers of this object have the same id.
    m_appErrorHandlers[static_cast<int>(errorCode)].push_back({m_nextHandlerId, std::move(handler)});
    return m_nextHandlerId++;
}

BaseRequestErrorHandler::HandlerId BaseRequestErrorHandler::AddErrorHandler(int httpStatusCode,
                                                                            HandleRequestError handler) {
    m_httpErrorHandlers[httpStatusCode].push_back({m_nextHandlerId, std::move(handler)});
    return m_nextHandlerId++;
}

namespace {

// A template because Handler is a private type that a free function cannot name. An unknown code
// or id is ignored, so removing twice does no harm, and erasing keeps the other handlers in the
// order they were added.
template <class Table>
void RemoveFirst(Table& table, int code, std::uint64_t id) {
    const auto found = table.find(code);
    if (found == table.end()) {
        return;
    }
    auto& list = found->second;
    const auto entry = std::ranges::find_if(list, [id](const auto& handler) { return handler.id == id; });
    if (entry != list.end()) {
        list.erase(entry);
    }
}

} // namespace

void BaseRequestErrorHandler::RemoveErrorHandler(Error errorCode, HandlerId handler) {
    RemoveFirst(m_appErrorHandlers, static_cast<int>(errorCode), handler);
}

void BaseRequestErrorHandler::RemoveErrorHandler(int httpStatusCode, HandlerId handler) {
    RemoveFirst(m_httpErrorHandlers, httpStatusCode, handler);
}

// Each name reaches a string inside one of the two text structs through a pair of member pointers,
// so the component's data stays flat while the code keeps the texts grouped.
void RequestErrorHandler::Describe(engine::Type<RequestErrorHandler>& type) {
    type.Base<engine::Component>()
        .Field("serverErrorTitle", &RequestErrorHandler::m_defaultServerErrorStrings, &DefaultErrorStrings::Title)
        .Field("serverErrorMessage", &RequestErrorHandler::m_defaultServerErrorStrings, &DefaultErrorStrings::Message)
        .Field("serverErrorConfirm", &RequestErrorHandler::m_defaultServerErrorStrings, &DefaultErrorStrings::Confirm)
        .Field("serverErrorCancel", &RequestErrorHandler::m_defaultServerErrorStrings, &DefaultErrorStrings::Cancel)
        .Field("tessixErrorTitle", &RequestErrorHandler::m_defaultTessixErrorStrings, &DefaultErrorStrings::Title)
        .Field("tessixErrorMessage", &RequestErrorHandler::m_defaultTessixErrorStrings, &DefaultErrorStrings::Message)
        .Field("tessixErrorConfirm", &RequestErrorHandler::m_defaultTessixErrorStrings, &DefaultErrorStrings::Confirm)
        .Field("tessixErrorCancel", &RequestErrorHandler::m_defaultTessixErrorStrings, &DefaultErrorStrings::Cancel);
}

void RequestErrorHandler::Initialise(Tessix::TessixManager* tessix, BaseAppServerManager* server) {
    // The base goes first, since it stores the server that OnSessionExpired asks for its user
    // service.
    BaseRequestErrorHandler::Initialise(tessix, server);
    // No token is needed here: the table that holds this callback belongs to this object.
    AddErrorHandler(Error::ExpiredSession, [this](Request& request) { OnSessionExpired(request); });
}

void RequestErrorHandler::OnSessionExpired(Request& request) {
    // HandleErrors passes on only requests with a status, so the fallback merely keeps the
    // optional from being read when empty.
    const Error error = request.Status() ? request.Status()->Error : Error::ExpiredSession;
    SetDefaultServerErrorContext(ToString(error), static_cast<int>(error));
    LogServerError("App server session expired.", static_cast<int>(error));
    // Until the player logs in again, the game server counts as logged out, so that the log-in is not skipped.
    if (Server()) {
        if (auto* users = Server()->GetService<UserService>()) {
            users->MarkLoggedOut();
        }
    }
}

} // namespace vusk::game::AppServer
