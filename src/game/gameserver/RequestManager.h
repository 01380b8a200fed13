#pragma once

#include "base/Bytes.h"
#include "base/Hash.h"
#include "game/gameserver/Request.h"
#include "platform/IHttp.h"
#include "vorlan/tessix/IRequestManager.h"

#include <memory>
#include <string>
#include <vector>

namespace vusk::game::AppServer {

/// Where the game server is, and the secrets of its two signing keys. The secrets are settings of the machine.
struct ConnectionConfig {
    Bytes PSecretBytes;
    Bytes GSecretBytes;
    /// Without a trailing path; every call goes to this address, "/vusk" and its path.
    std::string ServerURL;
};

/// Receives every completed game-server request.
class IRequestErrorHandler {
public:
    virtual ~IRequestErrorHandler() = default;
    virtual void HandleErrors(Request& request) = 0;
};

/// Told of every finished request just before it completes.
class IResponseHandler {
public:
    virtual ~IResponseHandler() = default;
    virtual void OnResponseReceived(Request& request) = 0;
};

/// Puts game-server calls on the wire: signs each with the key of its method, posts it through the device's IHttp,
/// and once a frame turns every reply, transport failure or time-out into a status, completes the request and hands
/// it to the error handler.
///
/// Each request's headers are made from its own user, so a call never carries another player's session, nor one
/// that has ended. Nothing logged carries a session, a token or a profile.
class RequestManager {
public:
    static constexpr const char* STATUS_HEADER_KEY = "STATUS";
    static constexpr const char* ACCEPT_LANGUAGE_HEADER_KEY = "Accept-Language";
    static constexpr const char* SESSION_HEADER_KEY = "session-id";
    static constexpr const char* SIGNATURE_HEADER_KEY = "vusk-rh";
    static constexpr const char* NONCE_KEY = "vusk-n";
    static constexpr const char* TIMED_OUT = "SERVER_TIME_OUT";

    RequestManager(ConnectionConfig config, std::shared_ptr<HmacSha1> postHasher, std::shared_ptr<HmacSha1> getHasher,
                   IRequestErrorHandler* errorHandler, Vorlan::Tessix::NetworkLogLevel logLevel, double requestTimeout,
                   IResponseHandler* responseHandler);
    ~RequestManager();

    bool IsReady() const { return true; }
    const ConnectionConfig& Config() const { return m_connectionConfig; }
    /// The device may find its server later than the game starts, or on another port after a restart.
    void SetServerURL(std::string url) { m_connectionConfig.ServerURL = std::move(url); }

    /// Also sends a completed request again, with a new nonce.
    void SendRequest(const std::shared_ptr<Request>& request);
    void UpdateRequests();
    /// An empty text removes the header.
    void SetLanguageAcceptHeader(const std::string& content);

    /// The signature of a POST body or a full GET address, with the session that the request carries.
    std::string Sign(Request::Type type, std::string_view text, std::string_view session) const;
    /// A GET address: the arguments as a query, each key and value percent-encoded.
    std::string QueryURL(const Request& request) const;

    Vorlan::Tessix::NetworkLogLevel LogLevel;
    double RequestTimeout;

private:
    struct ActiveRequest {
        std::shared_ptr<Request> request;
        /// Null when the request never left: no HTTP, or an address that may not be used.
        std::shared_ptr<platform::IHttpTransfer> transfer;
        std::string refusal;
        std::string url;
    };

    /// True when the request has finished and leaves the list.
    bool Process(ActiveRequest& active);

    ConnectionConfig m_connectionConfig;
    IRequestErrorHandler* m_errorHandler;
    IResponseHandler* m_responseHandler;
    std::shared_ptr<HmacSha1> m_postHasher;
    std::shared_ptr<HmacSha1> m_getHasher;
    std::vector<ActiveRequest> m_activeRequests;
    std::string m_languageAcceptHeader;
};

/// How an error page's text reads as a status: the first digits of the transfer's error as the code, its reason and
/// the page's title. Bounded however short the texts are.
RequestStatus StatusFromErrorPage(std::string_view error, std::string_view page);

} // namespace vusk::game::AppServer
