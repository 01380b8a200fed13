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
    std::string path;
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

using HttpHandler = std::function<void(const HttpRequest& request, HttpResponse& response)>;

struct HttpOptions {
    /// A request whose body is longer is refused before it is read.
    std::size_t maxBodyBytes = 1024 * 1024;
    /// A client that sends or takes nothing for this long is cut off, so that slow clients cannot hold the workers.
    std::chrono::milliseconds ioTimeout{5000};
    /// A kept-alive connection holds a thread while it lasts. The server starts with `workers` threads and adds one
    /// whenever a connection finds them all taken, up to `maxWorkers`; past that, connections wait their turn.
    int workers = 32;
    int maxWorkers = 1024;
    /// Both set: serve HTTPS with this certificate chain and private key, both PEM files.
    std::string certificateFile;
    std::string privateKeyFile;
};

/// Serves HTTP on a pool of threads and hands every request to one handler, which may run on many threads at once.
/// The HTTP library stays behind this class.
class HttpServer {
public:
    /// Throws std::runtime_error when the TLS files do not load.
    HttpServer(HttpOptions options, HttpHandler handler);
    ~HttpServer();

    /// Listens on the address; port 0 takes any free one. Gives the port, or throws std::runtime_error.
    int Bind(const std::string& host, int port);
    /// Serves until Stop, on the threads of the pool; returns when the last request has been answered.
    void Run();
    /// May be called from any thread, and before Run has started. Once Run has started, returns when it has ended.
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
