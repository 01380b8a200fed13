/*
 * Cuts requests out of a connection's bytes in two stages, head then body, and keeps the parsed
 * head between calls; TakeContinue decides from that same head.
 */
#include "server/HttpRequestReader.h"

#include <utility>

namespace vusk::server {

std::optional<http::RequestHead> HttpRequestReader::Next(std::string_view data, std::size_t& took, int& refusal) {
    refusal = 0;
    took = 0;
    if (!m_head) {
        m_head = http::ParseHead(data, m_maxBodyBytes, refusal);
        if (refusal || !m_head) {
            m_head.reset();
            return std::nullopt;
        }
        m_continueSent = false;
    }
    http::RequestHead& head = *m_head;
    // Until the request is whole, each call must pass data from its first byte: with an 80-byte
    // head and a length of 20, 90 bytes give nothing and 100 set took to 100.
    const std::string_view after = data.substr(head.headBytes);
    std::size_t bodyBytes = 0;
    if (head.chunked) {
        // A refusal here leaves the head kept until the caller calls Reset.
        const std::optional<std::size_t> chunked = http::ReadChunked(after, m_maxBodyBytes, head.request.body, refusal);
        if (refusal || !chunked) {
            return std::nullopt;
        }
        bodyBytes = *chunked;
    } else {
        if (after.size() < head.contentLength) {
            return std::nullopt;
        }
        bodyBytes = head.contentLength;
        head.request.body.assign(after.substr(0, bodyBytes));
    }
    took = head.headBytes + bodyBytes;
    http::RequestHead request = std::move(head);
    // A moved-from optional still holds a value, so without this the next request would be read
    // under the old head.
    m_head.reset();
    return request;
}

std::string_view HttpRequestReader::TakeContinue() {
    if (!m_head || !m_head->expectsContinue || m_continueSent) {
        return {};
    }
    m_continueSent = true;
    return "HTTP/1.1 100 Continue\r\n\r\n";
}

} // namespace vusk::server
