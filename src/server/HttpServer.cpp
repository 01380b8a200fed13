#include "server/HttpServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <charconv>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <thread>
#include <unordered_map>
#include <vector>

namespace vusk::server {
namespace {

using SteadyClock = std::chrono::steady_clock;

constexpr std::string_view JSON_TYPE = "application/json";
/// A request's line and headers together may be no longer than this.
constexpr std::size_t MAX_HEAD_BYTES = 64 * 1024;
/// A client that sends requests without reading the answers is not read from while this much waits to be sent.
constexpr std::size_t MAX_PENDING_OUTPUT = 256 * 1024;
/// How often each thread looks for connections that have been silent too long.
constexpr std::chrono::milliseconds SWEEP_INTERVAL{100};
/// On stopping, how long answers already made may take to leave before their connections are closed regardless.
constexpr std::chrono::milliseconds STOP_GRACE{500};

/// What a refusal of the HTTP layer itself says, in the same form as the platform's own errors.
std::string TransportError(int status) {
    std::string why = status == 413   ? "The body is too large."
                      : status == 408 ? "The request came too slowly."
                      : status == 404 ? "Nothing is served at this path."
                      : status == 405 ? "This method is not served here."
                                      : "The request is not one that this server reads.";
    return R"({"error":{"code":1000,"message":")" + why + R"("}})";
}

constexpr std::string_view FAILED_BODY = R"({"error":{"code":1001,"message":"The server failed."}})";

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

char Lower(char c) {
    return char(std::tolower(static_cast<unsigned char>(c)));
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return Lower(x) == Lower(y); });
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) {
        text.remove_suffix(1);
    }
    return text;
}

bool IsTokenChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || std::strchr("!#$%&'*+-.^_`|~", c) != nullptr;
}

std::optional<std::size_t> ParseSize(std::string_view text, int base = 10) {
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
        if (i + 2 >= target.size() ||
            std::from_chars(target.data() + i + 1, target.data() + i + 3, value, 16).ptr != target.data() + i + 3) {
            return std::nullopt;
        }
        path += char(value);
        i += 2;
    }
    return path;
}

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
std::optional<RequestHead> ParseHead(std::string_view data, std::size_t maxBody, int& refusal) {
    refusal = 0;
    const std::size_t end = data.find("\r\n\r\n");
    if (end == std::string_view::npos) {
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
    head.keepAlive = !head.http10;
    head.request.method = std::string(method);
    head.request.path = std::move(*path);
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
    if (hasEncoding && length) {
        refusal = 400;
        return std::nullopt;
    }
    head.chunked = hasEncoding;
    head.contentLength = length.value_or(0);
    if (head.contentLength > maxBody) {
        refusal = 413;
        return std::nullopt;
    }
    return head;
}

/// Decodes a chunked body that begins at the start of `data`. Gives the bytes that the body took once it has all
/// come (and the decoded body in `body`), nothing while it has not, and sets `refusal` when it is malformed or longer
/// than `maxBody`.
std::optional<std::size_t> ReadChunked(std::string_view data, std::size_t maxBody, std::string& body, int& refusal) {
    body.clear();
    std::size_t at = 0;
    while (true) {
        const std::size_t lineEnd = data.find("\r\n", at);
        if (lineEnd == std::string_view::npos) {
            if (data.size() - at > 1024) {
                refusal = 400;
            }
            return std::nullopt;
        }
        std::string_view sizeText = data.substr(at, lineEnd - at);
        sizeText = Trim(sizeText.substr(0, sizeText.find(';')));
        const std::optional<std::size_t> size = ParseSize(sizeText, 16);
        if (!size) {
            refusal = 400;
            return std::nullopt;
        }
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

std::string AddressText(const sockaddr_storage& address) {
    char text[INET6_ADDRSTRLEN] = {};
    if (address.ss_family == AF_INET6) {
        ::inet_ntop(AF_INET6, &reinterpret_cast<const sockaddr_in6*>(&address)->sin6_addr, text, sizeof text);
    } else {
        ::inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(&address)->sin_addr, text, sizeof text);
    }
    return text;
}

std::int64_t NowMillis() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(SteadyClock::now().time_since_epoch()).count();
}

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

struct SslContextDeleter {
    void operator()(SSL_CTX* context) const { SSL_CTX_free(context); }
};

} // namespace

std::string HttpRequest::Header(const std::string& lowerCaseName) const {
    const auto found = headers.find(lowerCaseName);
    return found == headers.end() ? std::string() : found->second;
}

struct HttpServer::Impl {
    struct Connection;
    struct Mailbox;
    class Loop;

    HttpOptions options;
    HttpHandler handler;
    std::unique_ptr<SSL_CTX, SslContextDeleter> tls;
    int listening = -1;
    std::vector<std::unique_ptr<Loop>> loops;
    std::atomic<unsigned> nextLoop = 0;

    std::mutex mutex;
    std::condition_variable ended;
    bool started = false;
    bool finished = false;
    std::atomic<bool> stopping = false;

    ~Impl() {
        if (listening >= 0) {
            ::close(listening);
        }
    }
};

/// What other threads hand a loop: connections that they accepted, and answers made after the handler returned. It
/// outlives the loop, so that an answer made after the server has stopped is dropped rather than lost in freed memory.
struct HttpServer::Impl::Mailbox {
    int wake = -1;
    std::mutex mutex;
    std::vector<int> handed;
    std::vector<std::pair<std::uint64_t, HttpResponse>> answers;
    bool closed = false;

    Mailbox() : wake(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {
        if (wake < 0) {
            throw std::runtime_error("The server cannot watch its connections.");
        }
    }
    ~Mailbox() {
        for (const int fd : handed) {
            ::close(fd);
        }
        ::close(wake);
    }
    void Wake() {
        const std::uint64_t one = 1;
        [[maybe_unused]] const ssize_t written = ::write(wake, &one, sizeof one);
    }
    void Hand(int fd) {
        {
            std::lock_guard hold(mutex);
            if (closed) {
                ::close(fd);
                return;
            }
            handed.push_back(fd);
        }
        Wake();
    }
    void Post(std::uint64_t connection, HttpResponse&& response) {
        bool first = false;
        {
            std::lock_guard hold(mutex);
            if (closed) {
                return;
            }
            first = answers.empty();
            answers.emplace_back(connection, std::move(response));
        }
        // The loop takes every answer that waits each time it wakes, so only the first needs to wake it.
        if (first) {
            Wake();
        }
    }
};

/// One client's connection: what has come and not yet been read as requests, and what waits to be sent.
struct HttpServer::Impl::Connection {
    std::uint64_t id = 0;
    int fd = -1;
    SSL* ssl = nullptr;
    std::string remoteAddress;
    std::string in;
    std::string out;
    std::size_t outSent = 0;
    std::int64_t lastActivity = 0;
    /// Set once the head of the request being received has been read, so that it is not read again as the body comes.
    std::optional<RequestHead> head;
    bool continueSent = false;
    bool closeAfterWrite = false;
    bool peerClosed = false;
    /// TLS needs to send before it can go on reading.
    bool tlsWantsWrite = false;
    /// What the connection is watched for now.
    std::uint32_t interest = EPOLLIN | EPOLLRDHUP;
    /// A request is with the handler, whose answer comes later; nothing more is read as requests until it has come.
    bool awaiting = false;
    /// How the awaited answer is to be framed.
    bool awaitingClose = false;
    bool awaitingHttp10KeepAlive = false;

    /// TLS failed on it, and so must not be shut down in order.
    bool tlsFailed = false;

    ~Connection() {
        if (ssl) {
            // Tells the client that the connection ends here rather than being cut, when the socket takes it at once.
            if (!tlsFailed && SSL_is_init_finished(ssl)) {
                SSL_shutdown(ssl);
            }
            ERR_clear_error();
            SSL_free(ssl);
        }
        ::close(fd);
    }
    bool HasOutput() const { return outSent < out.size(); }
};

/// A thread of the server and the connections that it watches.
class HttpServer::Impl::Loop {
public:
    Loop(Impl& server, std::size_t index) : m_server(server), m_index(index), m_mailbox(std::make_shared<Mailbox>()) {
        m_epoll = ::epoll_create1(EPOLL_CLOEXEC);
        if (m_epoll < 0) {
            throw std::runtime_error("The server cannot watch its connections.");
        }
        Watch(m_mailbox->wake, EPOLLIN, WAKE_ID);
    }
    ~Loop() {
        Join();
        m_connections.clear();
        ::close(m_epoll);
    }

    void Start() {
        m_thread = std::thread([this] { Run(); });
    }
    void Join() {
        if (m_thread.joinable()) {
            m_thread.join();
        }
    }
    void Wake() { m_mailbox->Wake(); }
    /// Gives the loop a connection that another loop accepted.
    void Hand(int fd) { m_mailbox->Hand(fd); }

private:
    static constexpr std::uint64_t WAKE_ID = 0;
    static constexpr std::uint64_t LISTEN_ID = 1;

    void Watch(int fd, std::uint32_t events, std::uint64_t id, int op = EPOLL_CTL_ADD) {
        epoll_event event{};
        event.events = events;
        event.data.u64 = id;
        ::epoll_ctl(m_epoll, op, fd, &event);
    }

    void Run() {
        t_loop = this;
        WatchListening();
        std::int64_t nextSweep = NowMillis() + SWEEP_INTERVAL.count();
        std::int64_t stopDeadline = 0;
        epoll_event events[64];
        while (true) {
            if (m_server.stopping && !stopDeadline) {
                stopDeadline = NowMillis() + STOP_GRACE.count();
                BeginStop();
            }
            if (stopDeadline && (m_connections.empty() || NowMillis() >= stopDeadline)) {
                break;
            }
            const int count = ::epoll_wait(m_epoll, events, 64, stopDeadline ? 10 : int(SWEEP_INTERVAL.count()));
            for (int i = 0; i < count; ++i) {
                const std::uint64_t id = events[i].data.u64;
                if (id == WAKE_ID) {
                    std::uint64_t value = 0;
                    [[maybe_unused]] const ssize_t got = ::read(m_mailbox->wake, &value, sizeof value);
                    TakeMail();
                } else if (id == LISTEN_ID) {
                    Accept();
                } else if (const auto found = m_connections.find(id); found != m_connections.end()) {
                    Serve(*found->second, events[i].events);
                }
            }
            const std::int64_t now = NowMillis();
            if (now >= nextSweep) {
                nextSweep = now + SWEEP_INTERVAL.count();
                Sweep(now);
            }
        }
        {
            std::lock_guard hold(m_mailbox->mutex);
            m_mailbox->closed = true;
        }
        TakeMail();
        m_connections.clear();
        t_loop = nullptr;
    }

    void WatchListening() {
        if (!m_server.stopping) {
            // One thread is woken for each new connection, not all of them.
            Watch(m_server.listening, EPOLLIN | EPOLLEXCLUSIVE, LISTEN_ID);
            m_listening = true;
        }
    }

    void Accept() {
        if (m_server.stopping) {
            return;
        }
        for (int i = 0; i < 64; ++i) {
            const int fd = ::accept4(m_server.listening, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
            if (fd < 0) {
                if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM) {
                    // Out of descriptors: stop looking until the next sweep, rather than be woken again at once.
                    ::epoll_ctl(m_epoll, EPOLL_CTL_DEL, m_server.listening, nullptr);
                    m_listening = false;
                }
                return;
            }
            // Connections are dealt out in turn, so that each thread has its share.
            const std::size_t target = m_server.nextLoop.fetch_add(1) % m_server.loops.size();
            if (target == m_index) {
                Adopt(fd);
            } else {
                m_server.loops[target]->Hand(fd);
            }
        }
    }

    void TakeMail() {
        std::vector<int> handed;
        {
            std::lock_guard hold(m_mailbox->mutex);
            handed.swap(m_mailbox->handed);
            m_answers.swap(m_mailbox->answers);
        }
        for (const int fd : handed) {
            if (m_server.stopping) {
                ::close(fd);
            } else {
                Adopt(fd);
            }
        }
        for (auto& [id, response] : m_answers) {
            if (const auto found = m_connections.find(id); found != m_connections.end()) {
                Connection& connection = *found->second;
                Deliver(connection, response);
                Flush(connection);
            }
        }
        m_answers.clear();
    }

    void Adopt(int fd) {
        const int on = 1;
        ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        auto connection = std::make_unique<Connection>();
        connection->fd = fd;
        connection->id = m_nextId++;
        sockaddr_storage address{};
        socklen_t size = sizeof address;
        if (::getpeername(fd, reinterpret_cast<sockaddr*>(&address), &size) == 0) {
            connection->remoteAddress = AddressText(address);
        }
        if (m_server.tls) {
            connection->ssl = SSL_new(m_server.tls.get());
            if (!connection->ssl || SSL_set_fd(connection->ssl, fd) != 1) {
                return;
            }
            SSL_set_accept_state(connection->ssl);
        }
        connection->lastActivity = NowMillis();
        Watch(fd, EPOLLIN | EPOLLRDHUP, connection->id);
        m_connections.emplace(connection->id, std::move(connection));
    }

    void Close(Connection& connection) { m_connections.erase(connection.id); }

    /// Enough to hold a whole request of the largest kind; the rest waits until it has been answered.
    std::size_t InputLimit() const { return m_server.options.maxBodyBytes + MAX_HEAD_BYTES + 64 * 1024; }

    /// Reads what has come, answers every whole request in it, and sends what it can.
    void Serve(Connection& connection, std::uint32_t events) {
        // Gone both ways: nothing can be read from it or sent on it any more.
        if ((events & (EPOLLERR | EPOLLHUP)) && !(events & EPOLLIN)) {
            return Close(connection);
        }
        if (!ReadAvailable(connection)) {
            return Close(connection);
        }
        Answer(connection);
        Flush(connection);
    }

    /// False when the connection has failed.
    bool ReadAvailable(Connection& connection) {
        if (connection.peerClosed || connection.closeAfterWrite ||
            connection.out.size() - connection.outSent > MAX_PENDING_OUTPUT) {
            return true;
        }
        char buffer[16384];
        const std::size_t limit = InputLimit();
        while (connection.in.size() < limit) {
            if (connection.ssl) {
                connection.tlsWantsWrite = false;
                const int got = SSL_read(connection.ssl, buffer, sizeof buffer);
                if (got > 0) {
                    connection.in.append(buffer, std::size_t(got));
                    connection.lastActivity = NowMillis();
                    continue;
                }
                const int error = SSL_get_error(connection.ssl, got);
                ERR_clear_error();
                if (error == SSL_ERROR_WANT_READ) {
                    return true;
                }
                if (error == SSL_ERROR_WANT_WRITE) {
                    connection.tlsWantsWrite = true;
                    return true;
                }
                if (error == SSL_ERROR_ZERO_RETURN) {
                    connection.peerClosed = true;
                    return true;
                }
                connection.tlsFailed = true;
                return false;
            }
            const ssize_t got = ::recv(connection.fd, buffer, sizeof buffer, 0);
            if (got > 0) {
                connection.in.append(buffer, std::size_t(got));
                connection.lastActivity = NowMillis();
                if (std::size_t(got) < sizeof buffer) {
                    return true;
                }
                continue;
            }
            if (got == 0) {
                connection.peerClosed = true;
                return true;
            }
            return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR;
        }
        return true;
    }

    void Refuse(Connection& connection, int status) {
        AppendResponse(connection.out, status, JSON_TYPE, TransportError(status), true, false);
        connection.closeAfterWrite = true;
        connection.in.clear();
        connection.head.reset();
    }

    /// Answers the requests that have come whole, one after another, in the order they came.
    void Answer(Connection& connection) {
        std::size_t consumed = 0;
        while (!connection.awaiting && !connection.closeAfterWrite &&
               connection.out.size() - connection.outSent <= MAX_PENDING_OUTPUT) {
            const std::string_view data = std::string_view(connection.in).substr(consumed);
            if (data.empty()) {
                break;
            }
            int refusal = 0;
            if (!connection.head) {
                connection.head = ParseHead(data, m_server.options.maxBodyBytes, refusal);
                if (refusal) {
                    return Refuse(connection, refusal);
                }
                if (!connection.head) {
                    break;
                }
                connection.continueSent = false;
            }
            RequestHead& head = *connection.head;
            const std::string_view after = data.substr(head.headBytes);
            std::size_t bodyBytes = 0;
            if (head.chunked) {
                const std::optional<std::size_t> took =
                    ReadChunked(after, m_server.options.maxBodyBytes, head.request.body, refusal);
                if (refusal) {
                    return Refuse(connection, refusal);
                }
                if (!took) {
                    SendContinue(connection);
                    break;
                }
                bodyBytes = *took;
            } else {
                if (after.size() < head.contentLength) {
                    SendContinue(connection);
                    break;
                }
                bodyBytes = head.contentLength;
                head.request.body.assign(after.substr(0, bodyBytes));
            }
            consumed += head.headBytes + bodyBytes;
            RequestHead request = std::move(head);
            connection.head.reset();
            // A request that comes once the server has begun to stop is not answered.
            if (m_server.stopping) {
                connection.in.clear();
                connection.closeAfterWrite = true;
                return;
            }
            Handle(connection, request);
        }
        connection.in.erase(0, std::min(consumed, connection.in.size()));
    }

    void SendContinue(Connection& connection) {
        if (connection.head && connection.head->expectsContinue && !connection.continueSent) {
            connection.out += "HTTP/1.1 100 Continue\r\n\r\n";
            connection.continueSent = true;
        }
    }

    void Handle(Connection& connection, RequestHead& head) {
        HttpRequest& request = head.request;
        request.remoteAddress = connection.remoteAddress;
        request.secure = connection.ssl != nullptr;
        connection.awaiting = true;
        connection.awaitingClose = !head.keepAlive || connection.peerClosed;
        connection.awaitingHttp10KeepAlive = head.http10 && head.keepAlive;
        if (request.method != "GET" && request.method != "POST") {
            HttpResponse refused;
            refused.status = 405;
            refused.body = TransportError(405);
            return Deliver(connection, refused);
        }
        // An answer made before the handler returns, on this thread, is taken at once rather than through the mail.
        std::optional<HttpResponse> madeNow;
        m_madeNow = &madeNow;
        m_madeNowFor = connection.id;
        try {
            m_server.handler(request, [this, mailbox = m_mailbox, id = connection.id](HttpResponse&& response) {
                if (t_loop == this && m_madeNow && m_madeNowFor == id) {
                    m_madeNow->emplace(std::move(response));
                } else {
                    mailbox->Post(id, std::move(response));
                }
            });
        } catch (const std::exception&) {
            if (!madeNow) {
                madeNow.emplace();
                madeNow->status = 500;
                madeNow->body = FAILED_BODY;
            }
        }
        m_madeNow = nullptr;
        if (madeNow) {
            Deliver(connection, *madeNow);
        }
    }

    /// Queues the answer to the request that the connection waits on.
    void Deliver(Connection& connection, const HttpResponse& response) {
        if (!connection.awaiting) {
            return;
        }
        connection.awaiting = false;
        // Whatever stopped meanwhile closes the connection once this answer is sent.
        const bool close = connection.awaitingClose || m_server.stopping;
        AppendResponse(connection.out, response.status, response.contentType, response.body, close,
                       connection.awaitingHttp10KeepAlive);
        if (close) {
            connection.closeAfterWrite = true;
            connection.in.clear();
            connection.head.reset();
        }
    }

    /// Sends what it can of what waits, and closes the connection once all is sent if it is to close.
    void Flush(Connection& connection) {
        while (connection.HasOutput()) {
            const char* data = connection.out.data() + connection.outSent;
            const std::size_t size = connection.out.size() - connection.outSent;
            if (connection.ssl) {
                const int sent = SSL_write(connection.ssl, data, int(std::min<std::size_t>(size, 1 << 30)));
                if (sent > 0) {
                    connection.outSent += std::size_t(sent);
                    connection.lastActivity = NowMillis();
                    continue;
                }
                const int error = SSL_get_error(connection.ssl, sent);
                ERR_clear_error();
                if (error != SSL_ERROR_WANT_WRITE && error != SSL_ERROR_WANT_READ) {
                    connection.tlsFailed = true;
                    return Close(connection);
                }
                break;
            }
            const ssize_t sent = ::send(connection.fd, data, size, MSG_NOSIGNAL);
            if (sent > 0) {
                connection.outSent += std::size_t(sent);
                connection.lastActivity = NowMillis();
                continue;
            }
            if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) {
                break;
            }
            return Close(connection);
        }
        if (!connection.HasOutput()) {
            connection.out.clear();
            connection.outSent = 0;
            if (connection.closeAfterWrite) {
                return Close(connection);
            }
            if (connection.peerClosed && !connection.awaiting) {
                // Whatever came whole has been answered; a part of a request that came before the client stopped
                // sending will never be whole.
                Answer(connection);
                if (!connection.HasOutput() && !connection.awaiting) {
                    return Close(connection);
                }
            }
        } else if (connection.outSent > 64 * 1024) {
            connection.out.erase(0, connection.outSent);
            connection.outSent = 0;
        }
        // Watched for input only while it would be read, since the watch is level-triggered: a client that sends
        // without reading, or that has hung up its end, would otherwise wake the thread again and again.
        const bool wantInput = !connection.peerClosed && !connection.closeAfterWrite &&
                               connection.out.size() - connection.outSent <= MAX_PENDING_OUTPUT &&
                               connection.in.size() < InputLimit();
        const bool wantOutput = connection.HasOutput() || connection.tlsWantsWrite;
        const std::uint32_t interest = (wantInput ? EPOLLIN | EPOLLRDHUP : 0u) | (wantOutput ? EPOLLOUT : 0u);
        if (interest != connection.interest) {
            connection.interest = interest;
            Watch(connection.fd, interest, connection.id, EPOLL_CTL_MOD);
        }
        // Requests held back while an answer was awaited or the answers piled up can be read now.
        if (!connection.awaiting && !connection.in.empty() && !connection.closeAfterWrite &&
            connection.out.size() - connection.outSent <= MAX_PENDING_OUTPUT) {
            const std::size_t before = connection.out.size();
            Answer(connection);
            if (connection.out.size() != before) {
                Flush(connection);
            }
        }
    }

    /// Cuts off the clients that have sent or taken nothing for too long.
    void Sweep(std::int64_t now) {
        if (!m_listening && !m_server.stopping) {
            WatchListening();
        }
        const std::int64_t limit = m_server.options.ioTimeout.count();
        std::vector<Connection*> late;
        for (const auto& [id, connection] : m_connections) {
            // A connection whose answer is being made waits for the server, not the other way round.
            if (!connection->awaiting && now - connection->lastActivity >= limit) {
                late.push_back(connection.get());
            }
        }
        for (Connection* connection : late) {
            if (connection->HasOutput() || connection->closeAfterWrite ||
                (connection->in.empty() && !connection->head)) {
                // It does not read what it is sent, or it has been idle between requests.
                Close(*connection);
                continue;
            }
            // Part of a request has come, and the rest is late.
            Refuse(*connection, 408);
            connection->lastActivity = now;
            Flush(*connection);
        }
    }

    void BeginStop() {
        if (m_listening) {
            ::epoll_ctl(m_epoll, EPOLL_CTL_DEL, m_server.listening, nullptr);
            m_listening = false;
        }
        TakeMail();
        std::vector<Connection*> idle;
        for (const auto& [id, connection] : m_connections) {
            if (connection->HasOutput() || connection->awaiting) {
                // An answer is being made or is on its way: it is sent, and then the connection closes.
                connection->closeAfterWrite = !connection->awaiting;
                connection->awaitingClose = true;
                connection->in.clear();
                connection->head.reset();
            } else {
                idle.push_back(connection.get());
            }
        }
        for (Connection* connection : idle) {
            Close(*connection);
        }
    }

    static thread_local Loop* t_loop;

    Impl& m_server;
    const std::size_t m_index;
    std::shared_ptr<Mailbox> m_mailbox;
    int m_epoll = -1;
    bool m_listening = false;
    std::thread m_thread;
    std::unordered_map<std::uint64_t, std::unique_ptr<Connection>> m_connections;
    std::uint64_t m_nextId = 2;
    std::vector<std::pair<std::uint64_t, HttpResponse>> m_answers;
    std::optional<HttpResponse>* m_madeNow = nullptr;
    std::uint64_t m_madeNowFor = 0;
};

thread_local HttpServer::Impl::Loop* HttpServer::Impl::Loop::t_loop = nullptr;

HttpServer::HttpServer(HttpOptions options, HttpHandler handler) : m_impl(std::make_unique<Impl>()) {
    m_impl->options = std::move(options);
    m_impl->handler = std::move(handler);
    const HttpOptions& settings = m_impl->options;
    if (!settings.certificateFile.empty() || !settings.privateKeyFile.empty()) {
        std::unique_ptr<SSL_CTX, SslContextDeleter> context(SSL_CTX_new(TLS_server_method()));
        if (!context || SSL_CTX_set_min_proto_version(context.get(), TLS1_2_VERSION) != 1 ||
            SSL_CTX_use_certificate_chain_file(context.get(), settings.certificateFile.c_str()) != 1 ||
            SSL_CTX_use_PrivateKey_file(context.get(), settings.privateKeyFile.c_str(), SSL_FILETYPE_PEM) != 1 ||
            SSL_CTX_check_private_key(context.get()) != 1) {
            ERR_clear_error();
            throw std::runtime_error("The TLS certificate " + settings.certificateFile + " or its key " +
                                     settings.privateKeyFile + " does not load.");
        }
        SSL_CTX_set_mode(context.get(), SSL_MODE_ENABLE_PARTIAL_WRITE | SSL_MODE_ACCEPT_MOVING_WRITE_BUFFER);
        m_impl->tls = std::move(context);
    }
}

HttpServer::~HttpServer() {
    Stop();
}

int HttpServer::Bind(const std::string& host, int port) {
    const auto fail = [&]() -> int {
        throw std::runtime_error("Nothing can listen on " + host + ":" + std::to_string(port) + ".");
    };
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_PASSIVE;
    addrinfo* found = nullptr;
    if (::getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found) != 0 || !found) {
        return fail();
    }
    int listening = -1;
    for (addrinfo* candidate = found; candidate && listening < 0; candidate = candidate->ai_next) {
        const int fd = ::socket(candidate->ai_family, candidate->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC,
                                candidate->ai_protocol);
        if (fd < 0) {
            continue;
        }
        const int on = 1;
        ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        // A burst of clients beyond a short queue would wait a second or more for the kernel to retry them.
        if (::bind(fd, candidate->ai_addr, candidate->ai_addrlen) == 0 && ::listen(fd, 1024) == 0) {
            listening = fd;
        } else {
            ::close(fd);
        }
    }
    ::freeaddrinfo(found);
    if (listening < 0) {
        return fail();
    }
    sockaddr_storage address{};
    socklen_t size = sizeof address;
    ::getsockname(listening, reinterpret_cast<sockaddr*>(&address), &size);
    const int bound = address.ss_family == AF_INET6 ? ntohs(reinterpret_cast<const sockaddr_in6*>(&address)->sin6_port)
                                                    : ntohs(reinterpret_cast<const sockaddr_in*>(&address)->sin_port);
    if (m_impl->listening >= 0) {
        ::close(m_impl->listening);
    }
    m_impl->listening = listening;
    return bound;
}

void HttpServer::Run() {
    {
        std::lock_guard hold(m_impl->mutex);
        if (m_impl->started || m_impl->stopping || m_impl->listening < 0) {
            m_impl->finished = true;
            m_impl->ended.notify_all();
            return;
        }
        m_impl->started = true;
        const int threads = std::max(1, m_impl->options.threads);
        for (int i = 0; i < threads; ++i) {
            m_impl->loops.push_back(std::make_unique<Impl::Loop>(*m_impl, std::size_t(i)));
        }
        for (const auto& loop : m_impl->loops) {
            loop->Start();
        }
    }
    for (const auto& loop : m_impl->loops) {
        loop->Join();
    }
    std::lock_guard hold(m_impl->mutex);
    m_impl->finished = true;
    m_impl->ended.notify_all();
}

void HttpServer::Stop() {
    std::unique_lock hold(m_impl->mutex);
    m_impl->stopping = true;
    for (const auto& loop : m_impl->loops) {
        loop->Wake();
    }
    if (m_impl->started) {
        m_impl->ended.wait(hold, [this] { return m_impl->finished; });
    }
}

bool HttpServer::IsSecure() const {
    return m_impl->tls != nullptr;
}

struct HttpClient::Impl {
    std::string host;
    std::string port;
    bool secure = false;
    std::chrono::milliseconds timeout;
    std::unique_ptr<SSL_CTX, SslContextDeleter> tls;
    int fd = -1;
    SSL* ssl = nullptr;
    std::string buffer;

    ~Impl() { Disconnect(); }

    std::string HostHeader() const {
        return (host.find(':') != std::string::npos ? "[" + host + "]" : host) + ":" + port;
    }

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
        pollfd waiting{fd, POLLIN, 0};
        return ::poll(&waiting, 1, 0) == 0;
    }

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
            int result = ::connect(socket, candidate->ai_addr, candidate->ai_addrlen);
            if (result != 0 && errno == EINPROGRESS) {
                pollfd waiting{socket, POLLOUT, 0};
                int failure = 0;
                socklen_t size = sizeof failure;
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
        while ((headEnd = buffer.find("\r\n\r\n")) == std::string::npos) {
            if (!Fill()) {
                received = !buffer.empty();
                result.error = "The server closed the connection or did not answer in time.";
                return result;
            }
            received = true;
        }
        received = true;
        const std::string_view head(buffer.data(), headEnd);
        int status = 0;
        if (head.size() < 12 || !head.starts_with("HTTP/1.") ||
            std::from_chars(head.data() + 9, head.data() + 12, status).ptr != head.data() + 12) {
            result.error = "The answer is not HTTP.";
            return result;
        }
        std::optional<std::size_t> length;
        bool chunked = false;
        bool close = head.starts_with("HTTP/1.0");
        std::size_t at = head.find("\r\n");
        while (at != std::string_view::npos && at < head.size()) {
            at += 2;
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
        if (status == 100) {
            buffer.erase(0, bodyStart);
            return ReadAnswer(received);
        }
        if (chunked) {
            int refusal = 0;
            std::optional<std::size_t> took;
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
            while (Fill()) {
            }
            result.body = buffer.substr(bodyStart);
            buffer.clear();
            close = true;
        }
        result.status = status;
        if (close) {
            Disconnect();
        }
        return result;
    }

    Result Exchange(const std::string& request) {
        const bool reused = fd >= 0;
        if (reused && !StillOpen()) {
            Disconnect();
        }
        Result result;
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
            Disconnect();
            // Only a kept connection that the server closed unseen is tried again, and only if nothing came back.
            if (fresh || received) {
                return result;
            }
        }
        return result;
    }
};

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
        m_impl->tls.reset(SSL_CTX_new(TLS_client_method()));
        SSL_CTX_set_verify(m_impl->tls.get(), SSL_VERIFY_NONE, nullptr);
    }
}

HttpClient::~HttpClient() = default;

namespace {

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
