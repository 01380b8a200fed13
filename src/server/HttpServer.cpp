#include "server/HttpServer.h"

#include "server/HttpMailbox.h"
#include "server/HttpRequestReader.h"
#include "server/HttpSocket.h"
#include "server/HttpTls.h"
#include "server/HttpWire.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/epoll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <thread>
#include <unordered_map>
#include <vector>

namespace vusk::server {

using http::AppendResponse;
using http::MAX_HEAD_BYTES;
using http::RequestHead;

namespace {

using SteadyClock = std::chrono::steady_clock;

constexpr std::string_view JSON_TYPE = "application/json";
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

} // namespace

std::string HttpRequest::Header(const std::string& lowerCaseName) const {
    const auto found = headers.find(lowerCaseName);
    return found == headers.end() ? std::string() : found->second;
}

struct HttpServer::Impl {
    struct Connection;
    class Loop;

    HttpOptions options;
    HttpHandler handler;
    TlsContext tls;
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

/// One client's connection: what has come and not yet been read as requests, and what waits to be sent.
struct HttpServer::Impl::Connection {
    Connection(int fd, std::size_t maxBodyBytes) : socket(fd), reader(maxBodyBytes) {}

    std::uint64_t id = 0;
    HttpSocket socket;
    std::string remoteAddress;
    std::string in;
    std::string out;
    std::size_t outSent = 0;
    std::int64_t lastActivity = 0;
    HttpRequestReader reader;
    bool closeAfterWrite = false;
    bool peerClosed = false;
    /// What the connection is watched for now.
    std::uint32_t interest = EPOLLIN | EPOLLRDHUP;
    /// A request is with the handler, whose answer comes later; nothing more is read as requests until it has come.
    bool awaiting = false;
    /// How the awaited answer is to be framed.
    bool awaitingClose = false;
    bool awaitingHttp10KeepAlive = false;

    bool HasOutput() const { return outSent < out.size(); }
};

/// A thread of the server and the connections that it watches.
class HttpServer::Impl::Loop {
public:
    Loop(Impl& server, std::size_t index)
        : m_server(server), m_index(index), m_mailbox(std::make_shared<HttpMailbox>()) {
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
        auto connection = std::make_unique<Connection>(fd, m_server.options.maxBodyBytes);
        connection->id = m_nextId++;
        sockaddr_storage address{};
        socklen_t size = sizeof address;
        if (::getpeername(fd, reinterpret_cast<sockaddr*>(&address), &size) == 0) {
            connection->remoteAddress = AddressText(address);
        }
        if (m_server.tls && !connection->socket.AcceptTls(m_server.tls.get())) {
            return;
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
        const HttpSocket::Received received = connection.socket.Receive(connection.in, InputLimit());
        if (received.any) {
            connection.lastActivity = NowMillis();
        }
        connection.peerClosed = connection.peerClosed || received.ended;
        return !received.failed;
    }

    void Refuse(Connection& connection, int status) {
        AppendResponse(connection.out, status, JSON_TYPE, TransportError(status), true, false);
        connection.closeAfterWrite = true;
        connection.in.clear();
        connection.reader.Reset();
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
            std::size_t took = 0;
            std::optional<RequestHead> request = connection.reader.Next(data, took, refusal);
            if (refusal) {
                return Refuse(connection, refusal);
            }
            if (!request) {
                connection.out += connection.reader.TakeContinue();
                break;
            }
            consumed += took;
            // A request that comes once the server has begun to stop is not answered.
            if (m_server.stopping) {
                connection.in.clear();
                connection.closeAfterWrite = true;
                return;
            }
            Handle(connection, *request);
        }
        connection.in.erase(0, std::min(consumed, connection.in.size()));
    }

    void Handle(Connection& connection, RequestHead& head) {
        HttpRequest& request = head.request;
        request.remoteAddress = connection.remoteAddress;
        request.secure = connection.socket.IsSecure();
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
            connection.reader.Reset();
        }
    }

    /// Sends what it can of what waits, and closes the connection once all is sent if it is to close.
    void Flush(Connection& connection) {
        while (connection.HasOutput()) {
            std::size_t sent = 0;
            const HttpSocket::Sent result = connection.socket.Send(connection.out.data() + connection.outSent,
                                                                   connection.out.size() - connection.outSent, sent);
            if (result == HttpSocket::Sent::Failed) {
                return Close(connection);
            }
            if (result == HttpSocket::Sent::Later) {
                break;
            }
            connection.outSent += sent;
            connection.lastActivity = NowMillis();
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
        const bool wantOutput = connection.HasOutput() || connection.socket.WantsToSend();
        const std::uint32_t interest = (wantInput ? EPOLLIN | EPOLLRDHUP : 0u) | (wantOutput ? EPOLLOUT : 0u);
        if (interest != connection.interest) {
            connection.interest = interest;
            Watch(connection.socket.Fd(), interest, connection.id, EPOLL_CTL_MOD);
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
                (connection->in.empty() && !connection->reader.HasPartial())) {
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
                connection->reader.Reset();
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
    std::shared_ptr<HttpMailbox> m_mailbox;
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
        m_impl->tls = ServerTlsContext(settings.certificateFile, settings.privateKeyFile);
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

} // namespace vusk::server
