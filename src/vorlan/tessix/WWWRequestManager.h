#pragma once

#include "base/Hash.h"
#include "platform/IHttp.h"
#include "vorlan/tessix/ConnectionConfig.h"
#include "vorlan/tessix/IRequestManager.h"
#include "vorlan/tessix/RequestStatus.h"

#include <array>
#include <memory>
#include <vector>

namespace vusk::Vorlan::Tessix {

class IRequestErrorHandler;
class Request;
class User;

/// Puts platform calls on the wire: wraps each in the signed envelope, posts it through the device's IHttp, and once a
/// frame turns every reply, transport failure or time-out into a status, completes the request and hands it to the
/// error handlers. Every request it took completes exactly once, also when the transport is replaced.
class WWWRequestManager final : public IRequestManager {
public:
    static constexpr const char* c_statusHeaderKey = "STATUS";
    static constexpr const char* c_acceptLanguageHeaderKey = "Accept-Language";
    static constexpr const char* TIMED_OUT = "Timed out Tessix side";

    /// `signer` is the HMAC-SHA1 over the key that SigningKeyText makes of the config's secret and control bytes.
    WWWRequestManager(ConnectionConfig config, std::shared_ptr<HmacSha1> signer, IRequestErrorHandler* errorHandler,
                      NetworkLogLevel logLevel);
    ~WWWRequestManager() override;

    const ConnectionConfig& Config() const { return m_connectionConfig; }
    /// The handshake's address replaces the one the config named.
    void SetServerURL(std::string url) { m_connectionConfig.ServerURL = std::move(url); }

    bool IsReady() const override { return true; }
    double RequestTimeout() const override { return m_requestTimeout; }
    void SetRequestTimeout(double seconds) override { m_requestTimeout = seconds; }
    void SendRequest(std::shared_ptr<Request> request) override;
    void UpdateRequests() override;
    /// Every transport shares the header, for every later request.
    void SetLanguageAcceptHeader(const std::string& content) override;

    /// Ends every request still on the wire as a transport failure, with its callback and the error handlers. For a
    /// transport that is being replaced: nobody would complete them otherwise.
    void AbandonRequests();

    /// The body that SendRequest would post: the envelope, with the signature over exactly the text of "msg". Each
    /// call takes a new nonce.
    std::string BuildBody(const Request& request);

    NetworkLogLevel LogLevel;

private:
    struct ActiveRequest {
        std::shared_ptr<Request> request;
        /// Null when the request never left: no HTTP, or an address that may not be used.
        std::shared_ptr<platform::IHttpTransfer> transfer;
        std::string refusal;
    };

    /// True when the request has finished and leaves the list.
    bool Process(ActiveRequest& active);
    /// Adds the message's text to `text`.
    void AppendMessage(std::string& text, const Request& request);
    /// Adds 32 bytes of the system's random source as a text of 64 lower-case hexadecimal digits.
    void AppendNonce(std::string& text);
    const std::string& SessionText(const User& user);
    void Finish(ActiveRequest& active, RequestStatus status, std::optional<JsonObject> reply);

    ConnectionConfig m_connectionConfig;
    std::shared_ptr<HmacSha1> m_hasher;
    IRequestErrorHandler* m_errorHandler;
    std::vector<ActiveRequest> m_activeRequests;
    double m_requestTimeout = 15;
    static constexpr std::size_t NONCE_BYTES = 32;
    std::array<std::uint8_t, NONCE_BYTES * 64> m_random{};
    std::size_t m_randomUsed = NONCE_BYTES * 64;
    /// Written once: neither changes for the life of a transport.
    std::string m_appVersionText;
    std::string m_keyText;
    /// The session of the last request, and its text.
    std::string m_sessionID;
    std::string m_sessionText;
};

} // namespace vusk::Vorlan::Tessix
