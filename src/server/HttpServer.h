#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace vusk::server {

/// One HTTP request, as the routes see it. Header names are in lower case.
struct HttpRequest {
    std::string method;
    /// The path without its query, with %XX escapes decoded.
    std::string path;
    /// What followed the "?", as it came: still escaped.
    std::string query;
    std::map<std::string, std::string> headers;
    std::string body;
    std::string remoteAddress;
    /// Whether the request came over TLS.
    bool secure = false;

    /// The header's value, or empty.
    std::string Header(const std::string& lowerCaseName) const;
};

struct HttpResponse {
    int status = 200;
    std::string contentType = "application/json";
    std::string body;
};

/// Sends the answer to one request. It may be kept and called later, on any thread, but only once.
using HttpAnswer = std::function<void(HttpResponse&& response)>;
/// Given each request and what answers it. The request lasts only as long as the call.
using HttpHandler = std::function<void(const HttpRequest& request, HttpAnswer answer)>;

struct HttpOptions {
    /// A request whose body is longer is refused before it is read.
    std::size_t maxBodyBytes = 1024 * 1024;
    /// A client that sends or takes nothing for this long is cut off, and so is a kept-alive connection that stays
    /// idle this long, so that slow clients cannot hold the server's memory.
    std::chrono::milliseconds ioTimeout{5000};
    /// The threads that serve connections. Each watches many connections and runs the handler for the requests on
    /// them, one at a time; a handler that waits (for the store, say) holds up only that thread's connections, and
    /// one that answers later holds up nothing.
    int threads = 8;
    /// Both set: serve HTTPS with this certificate chain and private key, both PEM files.
    std::string certificateFile;
    std::string privateKeyFile;
};

/// Serves HTTP/1.1 on a small fixed set of threads, each watching its share of the connections, and hands every
/// request to one handler, which may run on many threads at once. Connections are kept alive, and requests that a
/// client sends without waiting for the answers are answered in turn.
class HttpServer {
public:
    /// Throws std::runtime_error when the TLS files do not load.
    HttpServer(HttpOptions options, HttpHandler handler);
    ~HttpServer();

    /// Listens on the address; port 0 takes any free one. Gives the port, or throws std::runtime_error.
    int Bind(const std::string& host, int port);
    /// Serves until Stop; returns once the requests that were being answered have been answered.
    void Run();
    /// May be called from any thread, and before Run has started. From then on no connection is accepted and no new
    /// request is read; requests being answered are finished and sent, and every connection is closed. Once Run has
    /// started, returns when it has ended.
    void Stop();

    bool IsSecure() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

/// A plain client of one server, keeping its connection alive between requests: for the tester commands and for
/// tests. Certificates are not checked, so it must only be pointed at this machine.
class HttpClient {
public:
    struct Result {
        /// 0 when the transfer failed, and then `error` says why.
        int status = 0;
        std::string body;
        std::string error;
    };

    /// `baseUrl` is "http://host:port" or "https://host:port".
    explicit HttpClient(const std::string& baseUrl, std::chrono::milliseconds timeout = std::chrono::seconds(10));
    ~HttpClient();

    Result Post(const std::string& path, const std::string& body,
                const std::map<std::string, std::string>& headers = {});
    Result Get(const std::string& path);

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace vusk::server
