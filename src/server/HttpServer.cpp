#include "server/HttpServer.h"

#include <httplib.h>

#include <atomic>
#include <cctype>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <netinet/in.h>
#include <stdexcept>
#include <sys/socket.h>
#include <thread>
#include <vector>

namespace vusk::server {
namespace {

constexpr std::string_view JSON_TYPE = "application/json";

/// What a refusal of the HTTP layer itself says, in the same form as the platform's own errors.
std::string TransportError(int status) {
    std::string why = status == 413   ? "The body is too large."
                      : status == 408 ? "The request came too slowly."
                      : status == 404 ? "Nothing is served at this path."
                      : status == 405 ? "This method is not served here."
                                      : "The request is not one that this server reads.";
    return R"({"error":{"code":1000,"message":")" + why + R"("}})";
}

std::string LowerCase(std::string text) {
    for (char& c : text) {
        c = char(std::tolower(static_cast<unsigned char>(c)));
    }
    return text;
}

/// The library listens with a queue of five connections, and a burst of clients beyond that waits a second or more
/// for the kernel to retry their handshakes. Listening again on the same socket only lengthens its queue, so the
/// socket that listens on the port is found among the process's descriptors and given a longer one.
void LengthenListenQueue(int port) {
    constexpr int QUEUE = 1024;
    for (int descriptor = 0; descriptor < 4096; ++descriptor) {
        int listening = 0;
        socklen_t size = sizeof listening;
        sockaddr_storage address{};
        socklen_t addressSize = sizeof address;
        if (::getsockopt(descriptor, SOL_SOCKET, SO_ACCEPTCONN, &listening, &size) != 0 || !listening ||
            ::getsockname(descriptor, reinterpret_cast<sockaddr*>(&address), &addressSize) != 0) {
            continue;
        }
        const int bound = address.ss_family == AF_INET6
                              ? ntohs(reinterpret_cast<const sockaddr_in6*>(&address)->sin6_port)
                              : ntohs(reinterpret_cast<const sockaddr_in*>(&address)->sin_port);
        if (bound == port) {
            ::listen(descriptor, QUEUE);
        }
    }
}

/// The library's own pool has a fixed number of threads, and each kept-alive connection holds one while it lasts:
/// a few more players than threads, or a few clients that trickle, and every other connection waits. This pool adds
/// a thread whenever a connection finds every thread taken, up to a limit, and keeps the threads it has made.
class GrowingPool final : public httplib::TaskQueue {
public:
    GrowingPool(int threads, int most) : m_most(std::max(threads, most)) {
        std::lock_guard lock(m_mutex);
        for (int i = 0; i < threads; ++i) {
            Grow();
        }
    }
    ~GrowingPool() override { shutdown(); }

    void enqueue(std::function<void()> task) override {
        std::lock_guard lock(m_mutex);
        m_tasks.push_back(std::move(task));
        if (m_idle < int(m_tasks.size()) && int(m_threads.size()) < m_most) {
            Grow();
        }
        m_work.notify_one();
    }

    void shutdown() override {
        {
            std::lock_guard lock(m_mutex);
            m_stop = true;
        }
        m_work.notify_all();
        for (std::thread& thread : m_threads) {
            if (thread.joinable()) {
                thread.join();
            }
        }
    }

private:
    void Grow() {
        ++m_idle;
        m_threads.emplace_back([this] { Work(); });
    }

    void Work() {
        std::unique_lock lock(m_mutex);
        while (true) {
            m_work.wait(lock, [this] { return m_stop || !m_tasks.empty(); });
            // What was accepted is still served on the way out.
            if (m_tasks.empty()) {
                return;
            }
            std::function<void()> task = std::move(m_tasks.front());
            m_tasks.pop_front();
            --m_idle;
            lock.unlock();
            task();
            lock.lock();
            ++m_idle;
        }
    }

    const int m_most;
    std::mutex m_mutex;
    std::condition_variable m_work;
    std::deque<std::function<void()>> m_tasks;
    std::vector<std::thread> m_threads;
    int m_idle = 0;
    bool m_stop = false;
};

template <class Duration>
std::pair<time_t, time_t> SecondsAndMicros(Duration duration) {
    const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(duration).count();
    return {time_t(micros / 1000000), time_t(micros % 1000000)};
}

} // namespace

std::string HttpRequest::Header(const std::string& lowerCaseName) const {
    const auto found = headers.find(lowerCaseName);
    return found == headers.end() ? std::string() : found->second;
}

struct HttpServer::Impl {
    HttpOptions options;
    HttpHandler handler;
    std::unique_ptr<httplib::Server> server;
    bool secure = false;
    std::atomic<bool> started = false;
    std::atomic<bool> stopping = false;
    std::atomic<bool> finished = false;
};

HttpServer::HttpServer(HttpOptions options, HttpHandler handler) : m_impl(std::make_unique<Impl>()) {
    m_impl->options = std::move(options);
    m_impl->handler = std::move(handler);
    const HttpOptions& settings = m_impl->options;
    if (!settings.certificateFile.empty() || !settings.privateKeyFile.empty()) {
        auto secure =
            std::make_unique<httplib::SSLServer>(settings.certificateFile.c_str(), settings.privateKeyFile.c_str());
        if (!secure->is_valid()) {
            throw std::runtime_error("The TLS certificate " + settings.certificateFile + " or its key " +
                                     settings.privateKeyFile + " does not load.");
        }
        m_impl->server = std::move(secure);
        m_impl->secure = true;
    } else {
        m_impl->server = std::make_unique<httplib::Server>();
    }

    httplib::Server& server = *m_impl->server;
    const int workers = settings.workers;
    const int maxWorkers = settings.maxWorkers;
    server.new_task_queue = [workers, maxWorkers] { return new GrowingPool(workers, maxWorkers); };
    server.set_payload_max_length(settings.maxBodyBytes);
    const auto [seconds, micros] = SecondsAndMicros(settings.ioTimeout);
    server.set_read_timeout(seconds, micros);
    server.set_write_timeout(seconds, micros);
    server.set_keep_alive_timeout(std::max<time_t>(1, seconds));
    server.set_keep_alive_max_count(100000);
    server.set_tcp_nodelay(true);

    const bool secure = m_impl->secure;
    const auto serve = [this, secure](const httplib::Request& in, httplib::Response& out) {
        HttpRequest request;
        request.method = in.method;
        request.path = in.path;
        for (const auto& [name, value] : in.headers) {
            request.headers.emplace(LowerCase(name), value);
        }
        request.body = in.body;
        request.remoteAddress = in.remote_addr;
        request.secure = secure;
        HttpResponse response;
        m_impl->handler(request, response);
        out.status = response.status;
        out.set_content(response.body, response.contentType.c_str());
    };
    server.Post(".*", serve);
    server.Get(".*", serve);
    server.set_error_handler(httplib::Server::HandlerWithResponse([](const httplib::Request&, httplib::Response& out) {
        if (out.body.empty()) {
            out.set_content(TransportError(out.status), std::string(JSON_TYPE).c_str());
        }
        return httplib::Server::HandlerResponse::Handled;
    }));
    server.set_exception_handler([](const httplib::Request&, httplib::Response& out, std::exception_ptr) {
        out.status = 500;
        out.set_content(R"({"error":{"code":1001,"message":"The server failed."}})", std::string(JSON_TYPE).c_str());
    });
}

HttpServer::~HttpServer() = default;

int HttpServer::Bind(const std::string& host, int port) {
    const int bound =
        port == 0 ? m_impl->server->bind_to_any_port(host) : (m_impl->server->bind_to_port(host, port) ? port : -1);
    if (bound <= 0) {
        throw std::runtime_error("Nothing can listen on " + host + ":" + std::to_string(port) + ".");
    }
    LengthenListenQueue(bound);
    return bound;
}

void HttpServer::Run() {
    m_impl->started = true;
    if (!m_impl->stopping) {
        m_impl->server->listen_after_bind();
    }
    m_impl->finished = true;
}

void HttpServer::Stop() {
    m_impl->stopping = true;
    // Either Run sees the request to stop before it listens, or it has started and is stopped here. The library
    // ignores a stop that comes before it has begun to listen, so it is asked again until it has ended.
    if (!m_impl->started) {
        return;
    }
    while (!m_impl->finished) {
        m_impl->server->stop();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

bool HttpServer::IsSecure() const {
    return m_impl->secure;
}

struct HttpClient::Impl {
    explicit Impl(const std::string& baseUrl) : client(baseUrl) {}
    httplib::Client client;
};

HttpClient::HttpClient(const std::string& baseUrl, std::chrono::milliseconds timeout)
    : m_impl(std::make_unique<Impl>(baseUrl)) {
    httplib::Client& client = m_impl->client;
    const auto [seconds, micros] = SecondsAndMicros(timeout);
    client.set_connection_timeout(seconds, micros);
    client.set_read_timeout(seconds, micros);
    client.set_write_timeout(seconds, micros);
    client.set_keep_alive(true);
    client.set_tcp_nodelay(true);
    client.enable_server_certificate_verification(false);
}

HttpClient::~HttpClient() = default;

namespace {

HttpClient::Result Finish(const httplib::Result& result) {
    HttpClient::Result finished;
    if (!result) {
        finished.error = httplib::to_string(result.error());
        return finished;
    }
    finished.status = result->status;
    finished.body = result->body;
    return finished;
}

} // namespace

HttpClient::Result HttpClient::Post(const std::string& path, const std::string& body,
                                    const std::map<std::string, std::string>& headers) {
    httplib::Headers sent;
    for (const auto& [name, value] : headers) {
        sent.emplace(name, value);
    }
    return Finish(m_impl->client.Post(path, sent, body, std::string(JSON_TYPE)));
}

HttpClient::Result HttpClient::Get(const std::string& path) {
    return Finish(m_impl->client.Get(path));
}

} // namespace vusk::server
