#pragma once

#include "server/HttpServer.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstddef>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

/// The forms that HTTP/1.1 messages take on the wire, shared by the server and the client: a request's line and
/// headers, a chunked body, and the head of an answer. Nothing here touches a socket.
namespace vusk::server::http {

/// A request's line and headers together may be no longer than this.
constexpr std::size_t MAX_HEAD_BYTES = 64 * 1024;

inline char Lower(char c) {
    return char(std::tolower(static_cast<unsigned char>(c)));
}

inline bool EqualsNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return Lower(x) == Lower(y); });
}

inline std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) {
        text.remove_suffix(1);
    }
    return text;
}

inline bool IsTokenChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || std::strchr("!#$%&'*+-.^_`|~", c) != nullptr;
}

inline std::optional<std::size_t> ParseSize(std::string_view text, int base = 10) {
    std::size_t value = 0;
    if (text.empty()) {
        return std::nullopt;
    }
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

/// The path of a request target: its query dropped, its %XX escapes decoded. Empty when it is not one.
std::optional<std::string> DecodePath(std::string_view target);

/// The head of a request once it has all come: what the handler is given, and how its body is framed.
struct RequestHead {
    HttpRequest request;
    std::size_t headBytes = 0;
    bool chunked = false;
    std::size_t contentLength = 0;
    bool keepAlive = true;
    bool http10 = false;
    bool expectsContinue = false;
};

/// Reads the line and headers at the start of `data`. Nothing when they have not all come yet; a status other than
/// 200 in `refusal` when they are not acceptable.
std::optional<RequestHead> ParseHead(std::string_view data, std::size_t maxBody, int& refusal);

/// Decodes a chunked body that begins at the start of `data`. Gives the bytes that the body took once it has all
/// come (and the decoded body in `body`), nothing while it has not, and sets `refusal` when it is malformed or longer
/// than `maxBody`.
std::optional<std::size_t> ReadChunked(std::string_view data, std::size_t maxBody, std::string& body, int& refusal);

/// Appends an answer with its status line and headers to `out`.
void AppendResponse(std::string& out, int status, std::string_view contentType, std::string_view body, bool close,
                    bool http10KeepAlive);

} // namespace vusk::server::http
