#pragma once

#include "base/JsonValue.h"
#include "vorlan/tessix/Error.h"

#include <optional>
#include <string>

namespace vusk::Vorlan::Tessix {

/// How a platform request ended: the HTTP status of the reply, the platform's error code and a description.
class RequestStatus {
public:
    RequestStatus(Error error, std::optional<std::string> description)
        : TessixError(error), Description(std::move(description)) {}
    /// A transport failure: Unknown, with the transport's text.
    explicit RequestStatus(std::string description) : RequestStatus(Error::Unknown, std::move(description)) {}
    /// From the "error" member of a reply. A code that is not a number, 0, or a number the platform does not define
    /// reads as Unknown: a reply that says it failed never counts as a success.
    static RequestStatus FromError(const JsonValue& errorObject);

    /// Takes the HTTP status from a status line such as "HTTP/1.1 404 Not Found". A status of 400 or more marks a
    /// request that has no platform code as HTTPUnhandled; a platform code already set stays.
    void SetStatusFromHeader(std::string_view header);

    std::string ToString() const;

    int HttpStatusCode = 0;
    Error TessixError = Error::None;
    /// None when the platform's "message" was missing or not text.
    std::optional<std::string> Description;
};

} // namespace vusk::Vorlan::Tessix
