/*
 * Sends requests to one server over HTTP/1.1 and keeps the connection open between them where the
 * server allows. The constructor only takes the base URL apart; the first request opens the
 * socket. Post and Get build the request as one text and pass it to Exchange, which connects if
 * needed, sends the text and reads one answer. The socket, the TLS session and the unread bytes
 * belong to one connection and are dropped together. Nothing here takes a lock, so calls on one
 * client must not overlap.
 */
#include "server/HttpServer.h"
#include "server/HttpTls.h"
#include "server/HttpWire.h"

#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>
#include <optional>

namespace vusk::server {

using http::EqualsNoCase;
using http::ParseSize;
using http::ReadChunked;
using http::Trim;

struct HttpClient::Impl {
    std::string host;
    std::string port;
    bool secure = false;
    std::chrono::milliseconds timeout;
    TlsContext tls;
    // Is -1 while there is no connection; Exchange decides by it whether to connect.
    int fd = -1;
    // Stays null on plain http, and SendAll and Fill choose between TLS and the bare socket by it.
    SSL* ssl = nullptr;
    // Bytes received but not yet used. ReadAnswer removes what it has parsed, so bytes that came
    // behind an answer stay for the next read.
    std::string buffer;

    ~Impl() { Disconnect(); }

    // The constructor strips the brackets of an IPv6 address, so they are put back here: host ::1
    // and port 8080 give [::1]:8080.
    std::string HostHeader() const {
        return (host.find(':') != std::string::npos ? "[" + host + "]" : host) + ":" + port;
    }

    // Works in any state, also halfway through Connect or when called twice. Clearing the buffer
    // keeps bytes of the old connection from being read as the start of an answer on the next.
    void Disconnect() {
        if (ssl) {
            SSL_free(ssl);
            ssl = nullptr;
        }
        if (fd >= 0) {
            ::close(fd);
            fd = -1;
        }
        buffer.clear();
    }

    /// Whether a kept connection is still open: a server that has closed it has made it readable.
    bool StillOpen() const {
        // A time-out of 0 makes poll return at once. Its 0 means that nothing is waiting, as
        // expected between answers; unread bytes, a close or an error all count as no longer open.
        pollfd waiting{fd, POLLIN, 0};
        return ::poll(&waiting, 1, 0) == 0;
    }

    // Tries the resolved addresses in order until one connects, then makes the TLS handshake if
    // the URL asked for it. On failure fd is -1 again and error holds the reason. The error text
    // is also set on the way to success, so go by the return value.
    bool Connect(std::string& error) {
        addrinfo hints{};
        hints.ai_family = AF_UNSPEC;
        hints.ai_socktype = SOCK_STREAM;
        addrinfo* found = nullptr;
        if (::getaddrinfo(host.c_str(), port.c_str(), &hints, &found) != 0 || !found) {
            error = "The server's address does not resolve.";
            return false;
        }
        error = "The server does not take the connection.";
        for (addrinfo* candidate = found; candidate && fd < 0; candidate = candidate->ai_next) {
            const int socket = ::socket(candidate->ai_family, candidate->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC,
                                        candidate->ai_protocol);
            if (socket < 0) {
                continue;
            }
            // The socket does not block yet, so connect may return with EINPROGRESS and poll can
            // bound the wait. The time-out holds for each address: two silent ones at 5 seconds
            // each take 10.
            int result = ::connect(socket, candidate->ai_addr, candidate->ai_addrlen);
            if (result != 0 && errno == EINPROGRESS) {
                pollfd waiting{socket, POLLOUT, 0};
                int failure = 0;
                socklen_t size = sizeof failure;
                // A writable socket only shows that the attempt has ended; SO_ERROR tells whether
                // it succeeded.
                result = ::poll(&waiting, 1, int(timeout.count())) == 1 &&
                                 ::getsockopt(socket, SOL_SOCKET, SO_ERROR, &failure, &size) == 0 && failure == 0
                             ? 0
                             : -1;
            }
            if (result != 0) {
                ::close(socket);
                continue;
            }
            ::fcntl(socket, F_SETFL, ::fcntl(socket, F_GETFL) & ~O_NONBLOCK);
            // The socket blocks again from here on, and these limits bound each single read or
            // write, not the whole exchange. A time-out of 2500 ms becomes 2 seconds and 500000
            // microseconds.
            const timeval limit{time_t(timeout.count() / 1000), suseconds_t(timeout.count() % 1000 * 1000)};
            ::setsockopt(socket, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
            ::setsockopt(socket, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
            const int on = 1;
            ::setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
            fd = socket;
        }
        ::freeaddrinfo(found);
        if (fd < 0) {
            return false;
        }
        if (secure) {
            ssl = SSL_new(tls.get());
            if (!ssl || SSL_set_fd(ssl, fd) != 1 || SSL_set_tlsext_host_name(ssl, host.c_str()) != 1 ||
                SSL_connect(ssl) != 1) {
                // OpenSSL keeps its errors in a queue per thread; one left behind could be
                // mistaken for the result of a later call.
                ERR_clear_error();
                error = "The TLS handshake failed.";
                Disconnect();
                return false;
            }
        }
        return true;
    }

    bool SendAll(std::string_view data) {
        while (!data.empty()) {
            // One call may take just part of the data, hence the loop. MSG_NOSIGNAL turns a write
            // to a closed connection into an error instead of a SIGPIPE, which would end the
            // process.
            const ssize_t sent = ssl ? SSL_write(ssl, data.data(), int(data.size()))
                                     : ::send(fd, data.data(), data.size(), MSG_NOSIGNAL);
            if (sent <= 0) {
                ERR_clear_error();
                return false;
            }
            data.remove_prefix(std::size_t(sent));
        }
        return true;
    }

    /// Reads more into the buffer; false at the end of the connection or on a failure or time-out.
    bool Fill() {
        char chunk[16384];
        const ssize_t got = ssl ? SSL_read(ssl, chunk, sizeof chunk) : ::recv(fd, chunk, sizeof chunk, 0);
        if (got <= 0) {
            ERR_clear_error();
            return false;
        }
        buffer.append(chunk, std::size_t(got));
        return true;
    }

    /// Reads one answer. `received` tells whether anything at all came, so that a request on a connection that the
    /// server had closed meanwhile can be sent again.
    Result ReadAnswer(bool& received) {
        Result result;
        received = false;
        std::size_t headEnd;
        // Searches before it reads, because the buffer may already hold bytes from an earlier
        // read.
        while ((headEnd = buffer.find("\r\n\r\n")) == std::string::npos) {
            if (!Fill()) {
                // Part of a head counts as received too, which stops Exchange from sending the
                // request again.
                received = !buffer.empty();
                result.error = "The server closed the connection or did not answer in time.";
                return result;
            }
            received = true;
        }
        received = true;
        // This view points into the buffer, so it must not be used after Fill or erase has changed
        // it.
        const std::string_view head(buffer.data(), headEnd);
        int status = 0;
        // In "HTTP/1.1 200" the status takes positions 9 to 11, so 12 characters are the least
        // that will do. The parse must stop exactly at 12, which refuses a status such as "20x".
        if (head.size() < 12 || !head.starts_with("HTTP/1.") ||
            std::from_chars(head.data() + 9, head.data() + 12, status).ptr != head.data() + 12) {
            result.error = "The answer is not HTTP.";
            return result;
        }
        std::optional<std::size_t> length;
        bool chunked = false;
        // HTTP/1.0 closes after an answer unless told otherwise, and 1.1 stays open; a Connection
        // header below can change either.
        bool close = head.starts_with("HTTP/1.0");
        std::size_t at = head.find("\r\n");
        while (at != std::string_view::npos && at < head.size()) {
            at += 2;
            // The last header has no line break inside head, so find gives npos and min turns that
            // into the end of head, which also ends the loop.
            const std::size_t lineEnd = std::min(head.find("\r\n", at), head.size());
            const std::string_view line = head.substr(at, lineEnd - at);
            const std::size_t colon = line.find(':');
            if (colon != std::string_view::npos) {
                const std::string_view name = line.substr(0, colon);
                const std::string_view value = Trim(line.substr(colon + 1));
                if (EqualsNoCase(name, "content-length")) {
                    length = ParseSize(value);
                } else if (EqualsNoCase(name, "transfer-encoding")) {
                    chunked = EqualsNoCase(value, "chunked");
                } else if (EqualsNoCase(name, "connection")) {
                    close = EqualsNoCase(value, "close") ? true : EqualsNoCase(value, "keep-alive") ? false : close;
                }
            }
            at = lineEnd;
        }
        std::size_t bodyStart = headEnd + 4;
        // Status 100 is an interim answer with no body; the final one follows on the same
        // connection.
        if (status == 100) {
            buffer.erase(0, bodyStart);
            return ReadAnswer(received);
        }
        if (chunked) {
            int refusal = 0;
            std::optional<std::size_t> took;
            // Each round hands ReadChunked the body from its start again, with whatever Fill has
            // added. It ends with the count of bytes to remove from the buffer, or fails on a
            // refusal or when no more bytes come.
            while (
                !(took = ReadChunked(std::string_view(buffer).substr(bodyStart), SIZE_MAX / 2, result.body, refusal))) {
                if (refusal || !Fill()) {
                    result.error = "The answer's body did not come whole.";
                    return result;
                }
            }
            buffer.erase(0, bodyStart + *took);
        } else if (length) {
            while (buffer.size() < bodyStart + *length) {
                if (!Fill()) {
                    result.error = "The answer's body did not come whole.";
                    return result;
                }
            }
            result.body = buffer.substr(bodyStart, *length);
            buffer.erase(0, bodyStart + *length);
        } else {
            // With neither chunks nor a length, the body runs until the connection ends, so the
            // connection cannot be kept.
            while (Fill()) {
            }
            result.body = buffer.substr(bodyStart);
            buffer.clear();
            close = true;
        }
        // Set only once the body is complete: Exchange takes a status of 0 as a failed answer.
        result.status = status;
        if (close) {
            Disconnect();
        }
        return result;
    }

    // Sends one request and returns its answer; on failure the status stays 0 and error says why.
    Result Exchange(const std::string& request) {
        const bool reused = fd >= 0;
        if (reused && !StillOpen()) {
            Disconnect();
        }
        Result result;
        // The first round may use the kept connection. If that fails with nothing received, the
        // second round connects anew and returns whatever comes of it.
        for (int attempt = 0; attempt < 2; ++attempt) {
            const bool fresh = fd < 0;
            if (fresh && !Connect(result.error)) {
                return result;
            }
            bool received = false;
            if (SendAll(request)) {
                result = ReadAnswer(received);
                if (result.status != 0) {
                    return result;
                }
            } else {
                result.error = "The request could not be sent.";
            }
            // After a failure, late bytes could pass for the next answer, so the connection is not
            // kept.
            Disconnect();
            // Only a kept connection that the server closed unseen is tried again, and only if nothing came back.
            if (fresh || received) {
                return result;
            }
        }
        return result;
    }
};

// Splits the base URL without connecting. A URL without a scheme is taken as plain http, and
// everything from the first slash after the host is dropped.
HttpClient::HttpClient(const std::string& baseUrl, std::chrono::milliseconds timeout)
    : m_impl(std::make_unique<Impl>()) {
    std::string_view rest = baseUrl;
    if (rest.starts_with("https://")) {
        m_impl->secure = true;
        rest.remove_prefix(8);
    } else if (rest.starts_with("http://")) {
        rest.remove_prefix(7);
    }
    rest = rest.substr(0, rest.find('/'));
    std::string_view host = rest;
    std::string_view port = m_impl->secure ? "443" : "80";
    // An IPv6 address has colons of its own, so its port is looked for behind the bracket. In
    // "[::1]:8443" the bracket closes at 4, the host is the 3 characters from 1, and the port
    // starts at 6.
    if (rest.starts_with('[')) {
        const std::size_t close = rest.find(']');
        host = rest.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1);
        if (close != std::string_view::npos && close + 1 < rest.size() && rest[close + 1] == ':') {
            port = rest.substr(close + 2);
        }
    } else if (const std::size_t colon = rest.rfind(':'); colon != std::string_view::npos) {
        host = rest.substr(0, colon);
        port = rest.substr(colon + 1);
    }
    m_impl->host = std::string(host);
    m_impl->port = std::string(port);
    m_impl->timeout = timeout;
    if (m_impl->secure) {
        m_impl->tls = ClientTlsContext();
    }
}

HttpClient::~HttpClient() = default;

namespace {

// A null body and an empty one differ: null leaves out both content headers, while an empty string
// sends a Content-Length of 0.
std::string RequestText(std::string_view method, std::string_view path, std::string_view host,
                        const std::map<std::string, std::string>& headers, const std::string* body) {
    std::string text;
    text.reserve(256 + (body ? body->size() : 0));
    text += method;
    text += ' ';
    text += path;
    text += " HTTP/1.1\r\nHost: ";
    text += host;
    text += "\r\n";
    for (const auto& [name, value] : headers) {
        text += name;
        text += ": ";
        text += value;
        text += "\r\n";
    }
    if (body) {
        text += "Content-Type: application/json\r\nContent-Length: ";
        text += std::to_string(body->size());
        text += "\r\n\r\n";
        text += *body;
    } else {
        text += "\r\n";
    }
    return text;
}

} // namespace

HttpClient::Result HttpClient::Post(const std::string& path, const std::string& body,
                                    const std::map<std::string, std::string>& headers) {
    return m_impl->Exchange(RequestText("POST", path, m_impl->HostHeader(), headers, &body));
}

HttpClient::Result HttpClient::Get(const std::string& path) {
    return m_impl->Exchange(RequestText("GET", path, m_impl->HostHeader(), {}, nullptr));
}

} // namespace vusk::server
