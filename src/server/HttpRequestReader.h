#pragma once

#include "server/HttpWire.h"

#include <cstddef>
#include <optional>
#include <string_view>

namespace vusk::server {

/// Takes whole requests, one at a time, out of what a connection has received, however the bytes were split as they
/// came: the line and headers, then a body of its stated length or in chunks. It keeps the head of a request whose
/// body is still coming, so that the head is not read again as the rest comes.
class HttpRequestReader {
public:
    explicit HttpRequestReader(std::size_t maxBodyBytes) : m_maxBodyBytes(maxBodyBytes) {}

    /// The request at the start of `data` once it has all come, with the bytes it took in `took`. Nothing while more
    /// has to come, and nothing with a status other than 200 in `refusal` when the request is not acceptable.
    std::optional<http::RequestHead> Next(std::string_view data, std::size_t& took, int& refusal);

    /// A request's head has been read and its body has not all come.
    bool HasPartial() const { return m_head.has_value(); }
    /// Forgets a request part-way through, when what follows on the connection will not be read.
    void Reset() { m_head.reset(); }

    /// The interim answer to send, once, when a client whose body has not all come waits to be asked for it; empty
    /// otherwise.
    std::string_view TakeContinue();

private:
    std::size_t m_maxBodyBytes;
    std::optional<http::RequestHead> m_head;
    bool m_continueSent = false;
};

} // namespace vusk::server
