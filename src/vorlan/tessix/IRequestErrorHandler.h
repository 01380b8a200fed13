#pragma once

#include "vorlan/tessix/Error.h"

#include <functional>
#include <memory>

namespace vusk::Vorlan::Tessix {

class Request;

/// Reacts to a completed platform request.
using HandleRequestError = std::function<void(Request&)>;

/// Runs handlers registered for a platform error code or for an HTTP status after every completed request, the
/// successful ones included (those carry the code None and the reply's HTTP status).
///
/// A handler is removed by the id that adding it gave, since two callbacks cannot be compared.
class IRequestErrorHandler {
public:
    using HandlerId = std::uint64_t;

    virtual ~IRequestErrorHandler() = default;

    virtual void HandleErrors(Request& request) = 0;
    /// The same handler may be added twice, and then runs twice.
    virtual HandlerId AddErrorHandler(Error errorCode, HandleRequestError handler) = 0;
    virtual HandlerId AddErrorHandler(int httpStatusCode, HandleRequestError handler) = 0;
    virtual void RemoveErrorHandler(Error errorCode, HandlerId handler) = 0;
    virtual void RemoveErrorHandler(int httpStatusCode, HandlerId handler) = 0;
};

} // namespace vusk::Vorlan::Tessix
