/*
 * Parses request heads and chunked bodies from bytes gathered so far, and writes answers. Both
 * parsers keep no state between calls: they start again at the first byte of `data`, and an empty
 * result means "wait for more" while `refusal` is 0 and "answer with this status" otherwise.
 * ParseHead settles how the body is framed, by length or by chunks, and ReadChunked decodes the
 * second kind from the bytes after the head.
 */
#include "server/HttpWire.h"

namespace vusk::server::http {
namespace {

// A status without an entry, such as 429, still gets a phrase, since clients go by the number.
std::string_view Reason(int status) {
    switch (status) {
    case 100: return "Continue";
    case 200: return "OK";
    case 204: return "No Content";
    case 304: return "Not Modified";
    case 400: return "Bad Request";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 408: return "Request Timeout";
    case 413: return "Payload Too Large";
    case 500: return "Internal Server Error";
    case 503: return "Service Unavailable";
    default: return "Status";
    }
}

} // namespace

// Turns "/a%20b?x=1" into "/a b". The query is cut first, so an escaped "%3F" stays part of the
// path.
std::optional<std::string> DecodePath(std::string_view target) {
    target = target.substr(0, target.find('?'));
    if (!target.starts_with('/')) {
        return std::nullopt;
    }
    std::string path;
    path.reserve(target.size());
    for (std::size_t i = 0; i < target.size(); ++i) {
        if (target[i] != '%') {
            path += target[i];
            continue;
        }
        unsigned value = 0;
        // Both digits must be there and be hexadecimal: "/%4" ends too early, and in "/%4g"
        // from_chars stops one short of the expected end.
        if (i + 2 >= target.size() ||
            std::from_chars(target.data() + i + 1, target.data() + i + 3, value, 16).ptr != target.data() + i + 3) {
            return std::nullopt;
        }
        path += char(value);
        i += 2;
    }
    return path;
}

std::optional<RequestHead> ParseHead(std::string_view data, std::size_t maxBody, int& refusal) {
    refusal = 0;
    const std::size_t end = data.find("\r\n\r\n");
    if (end == std::string_view::npos) {
        // Bounds how much a client can make the server gather without ever ending its head.
        if (data.size() > MAX_HEAD_BYTES) {
            refusal = 400;
        }
        return std::nullopt;
    }
    if (end > MAX_HEAD_BYTES) {
        refusal = 400;
        return std::nullopt;
    }
    RequestHead head;
    head.headBytes = end + 4;
    // Keeps the last line's own CRLF, so that nextLine finds one as long as `rest` is not empty.
    // For "GET / HTTP/1.1\r\n\r\n", `end` is 14, `rest` has 16 bytes and `headBytes` is 18.
    std::string_view rest = data.substr(0, end + 2);
    const auto nextLine = [&rest]() {
        const std::size_t at = rest.find("\r\n");
        const std::string_view line = rest.substr(0, at);
        rest.remove_prefix(at + 2);
        return line;
    };

    const std::string_view line = nextLine();
    const std::size_t firstSpace = line.find(' ');
    const std::size_t lastSpace = line.rfind(' ');
    // A line with a single space, such as "GET /", finds the same one from both ends.
    if (firstSpace == std::string_view::npos || firstSpace == lastSpace) {
        refusal = 400;
        return std::nullopt;
    }
    const std::string_view method = line.substr(0, firstSpace);
    const std::string_view target = line.substr(firstSpace + 1, lastSpace - firstSpace - 1);
    const std::string_view version = line.substr(lastSpace + 1);
    std::optional<std::string> path = DecodePath(target);
    if (method.empty() || !std::all_of(method.begin(), method.end(), IsTokenChar) || !path ||
        (version != "HTTP/1.1" && version != "HTTP/1.0")) {
        refusal = 400;
        return std::nullopt;
    }
    head.http10 = version == "HTTP/1.0";
    // HTTP/1.1 keeps the connection unless told otherwise and HTTP/1.0 closes it; a Connection
    // header below can override either.
    head.keepAlive = !head.http10;
    head.request.method = std::string(method);
    head.request.path = std::move(*path);
    // The query is kept as it came, with its escapes undecoded.
    if (const std::size_t question = target.find('?'); question != std::string_view::npos) {
        head.request.query = std::string(target.substr(question + 1));
    }

    std::optional<std::size_t> length;
    bool hasEncoding = false;
    while (!rest.empty()) {
        const std::string_view header = nextLine();
        const std::size_t colon = header.find(':');
        // A line that continues the one before is an old form that readers take differently, and so refused.
        if (colon == std::string_view::npos || colon == 0 ||
            !std::all_of(header.begin(), header.begin() + long(colon), IsTokenChar)) {
            refusal = 400;
            return std::nullopt;
        }
        std::string name(header.substr(0, colon));
        std::transform(name.begin(), name.end(), name.begin(), Lower);
        const std::string_view value = Trim(header.substr(colon + 1));
        if (name == "content-length") {
            const std::optional<std::size_t> given = ParseSize(value);
            // Two lengths that differ would let this server and one in front of it see different requests.
            if (!given || (length && *length != *given)) {
                refusal = 400;
                return std::nullopt;
            }
            length = given;
        } else if (name == "transfer-encoding") {
            // With another coding, such as "gzip, chunked", the decoded chunks would still not be
            // the plain body, so it is refused.
            if (!EqualsNoCase(value, "chunked") || hasEncoding) {
                refusal = 400;
                return std::nullopt;
            }
            hasEncoding = true;
        } else if (name == "connection") {
            if (EqualsNoCase(value, "close")) {
                head.keepAlive = false;
            } else if (EqualsNoCase(value, "keep-alive")) {
                head.keepAlive = true;
            }
        } else if (name == "expect") {
            if (!EqualsNoCase(value, "100-continue")) {
                refusal = 400;
                return std::nullopt;
            }
            head.expectsContinue = true;
        }
        head.request.headers.emplace(std::move(name), std::string(value));
    }
    // The two framings could disagree on where the next request starts.
    if (hasEncoding && length) {
        refusal = 400;
        return std::nullopt;
    }
    head.chunked = hasEncoding;
    head.contentLength = length.value_or(0);
    // A chunked body has length 0 here, and ReadChunked holds it to `maxBody` as it decodes.
    if (head.contentLength > maxBody) {
        refusal = 413;
        return std::nullopt;
    }
    return head;
}

// "4\r\nWiki\r\n0\r\n\r\n" gives "Wiki" and 14, the offset just past the body. `refusal` is not
// reset here, so the caller must set it to 0 first; without a result, `body` may hold only the
// first chunks.
std::optional<std::size_t> ReadChunked(std::string_view data, std::size_t maxBody, std::string& body, int& refusal) {
    body.clear();
    std::size_t at = 0;
    while (true) {
        const std::size_t lineEnd = data.find("\r\n", at);
        if (lineEnd == std::string_view::npos) {
            // A size line needs few bytes, so a long stretch without its end is refused rather
            // than waited on.
            if (data.size() - at > 1024) {
                refusal = 400;
            }
            return std::nullopt;
        }
        std::string_view sizeText = data.substr(at, lineEnd - at);
        // Drops a chunk extension: "1a;x=1" leaves "1a", which is 26 bytes.
        sizeText = Trim(sizeText.substr(0, sizeText.find(';')));
        const std::optional<std::size_t> size = ParseSize(sizeText, 16);
        if (!size) {
            refusal = 400;
            return std::nullopt;
        }
        // The first test keeps the sum from wrapping round: a size near the top of size_t added to
        // a few bytes would look small. Both come before the chunk's data is awaited.
        if (*size > maxBody || body.size() + *size > maxBody) {
            refusal = 413;
            return std::nullopt;
        }
        at = lineEnd + 2;
        if (*size == 0) {
            // Trailers, which are ignored, end with an empty line.
            while (true) {
                const std::size_t trailerEnd = data.find("\r\n", at);
                if (trailerEnd == std::string_view::npos) {
                    if (data.size() - at > MAX_HEAD_BYTES) {
                        refusal = 400;
                    }
                    return std::nullopt;
                }
                const bool last = trailerEnd == at;
                at = trailerEnd + 2;
                if (last) {
                    return at;
                }
            }
        }
        // Waits for the chunk's closing CRLF too, so that the check below has both bytes to look
        // at.
        if (data.size() - at < *size + 2) {
            return std::nullopt;
        }
        if (data.substr(at + *size, 2) != "\r\n") {
            refusal = 400;
            return std::nullopt;
        }
        body.append(data.substr(at, *size));
        at += *size + 2;
    }
}

// Adds to `out` without clearing it, so answers can queue there. `close` wins over
// `http10KeepAlive`, and with neither there is no Connection header, as HTTP/1.1 persists by
// default. `contentType` goes in as it is and must hold no line break.
void AppendResponse(std::string& out, int status, std::string_view contentType, std::string_view body, bool close,
                    bool http10KeepAlive) {
    out += "HTTP/1.1 ";
    out += std::to_string(status);
    out += ' ';
    out += Reason(status);
    out += "\r\nContent-Type: ";
    out += contentType;
    out += "\r\nContent-Length: ";
    out += std::to_string(body.size());
    out +=
        close ? "\r\nConnection: close\r\n\r\n" : (http10KeepAlive ? "\r\nConnection: keep-alive\r\n\r\n" : "\r\n\r\n");
    out += body;
}

} // namespace vusk::server::http
