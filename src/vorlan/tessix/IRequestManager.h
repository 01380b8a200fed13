#pragma once

#include "base/Enum.h"

#include <memory>
#include <string>

namespace vusk::Vorlan::Tessix {

class Request;

/// How much the request managers write to the developers' log. Nothing that is logged at any level carries a
/// session, a token, a profile or the body of a log-in.
VUSK_ENUM(NetworkLogLevel, Off = 0, Informational = 1, Full = 2);

/// What every platform service sends through. TessixManager is one, which refuses requests while it is not
/// connected; WWWRequestManager is the transport behind it.
class IRequestManager {
public:
    virtual ~IRequestManager() = default;

    virtual bool IsReady() const = 0;
    virtual double RequestTimeout() const = 0;
    virtual void SetRequestTimeout(double seconds) = 0;
    /// The request completes on a later frame, or at once when it cannot be sent; never inside the call otherwise.
    virtual void SendRequest(std::shared_ptr<Request> request) = 0;
    virtual void UpdateRequests() = 0;
    /// An empty text removes the "Accept-Language" header.
    virtual void SetLanguageAcceptHeader(const std::string& content) = 0;
};

} // namespace vusk::Vorlan::Tessix
