#pragma once

#include <openssl/ssl.h>

#include <cstddef>
#include <string>

namespace vusk::server {

/// One accepted connection's socket, spoken to plainly or through TLS alike: it reads what has come and sends what
/// the socket takes, never waiting, and closes the socket when it ends.
class HttpSocket {
public:
    /// Takes the socket, which must not block.
    explicit HttpSocket(int fd) : m_fd(fd) {}
    HttpSocket(const HttpSocket&) = delete;
    HttpSocket& operator=(const HttpSocket&) = delete;
    /// Ends TLS in order, when it got that far, so that the client sees the connection end rather than be cut.
    ~HttpSocket();

    /// Speaks TLS from now on, as the server's end, with the context's certificate. False when that cannot begin.
    bool AcceptTls(SSL_CTX* context);

    int Fd() const { return m_fd; }
    bool IsSecure() const { return m_ssl != nullptr; }

    struct Received {
        /// Something came.
        bool any = false;
        /// The client will send nothing more.
        bool ended = false;
        /// The connection failed, and is to be closed.
        bool failed = false;
    };
    /// Appends what has come to `in` until nothing more waits or `in` holds `limit` bytes.
    Received Receive(std::string& in, std::size_t limit);

    enum class Sent { Some, Later, Failed };
    /// Sends what the socket takes now of `size` bytes at `data`, and tells how many in `sent`.
    Sent Send(const char* data, std::size_t size, std::size_t& sent);

    /// TLS has to send before it can read on, so the socket is to be watched for room to send.
    bool WantsToSend() const { return m_wantsToSend; }

private:
    int m_fd;
    SSL* m_ssl = nullptr;
    bool m_wantsToSend = false;
    /// TLS failed on it, and so it must not be shut down in order.
    bool m_failed = false;
};

} // namespace vusk::server
