/*
 * Carries a non-blocking connection's bytes through OpenSSL once `m_ssl` is set and through plain
 * recv and send otherwise, giving both the same few results. AcceptTls has to come before the
 * first Receive or Send, and the handshake then runs inside those calls. A fatal TLS error sets
 * `m_failed`, which the destructor reads.
 */
#include "server/HttpSocket.h"

#include <openssl/err.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace vusk::server {

HttpSocket::~HttpSocket() {
    if (m_ssl) {
        // Sent only when the socket takes it at once, since nothing here waits.
        if (!m_failed && SSL_is_init_finished(m_ssl)) {
            SSL_shutdown(m_ssl);
        }
        // OpenSSL's error queue belongs to the thread, so an entry left here could make
        // SSL_get_error misjudge another connection.
        ERR_clear_error();
        SSL_free(m_ssl);
    }
    ::close(m_fd);
}

bool HttpSocket::AcceptTls(SSL_CTX* context) {
    m_ssl = SSL_new(context);
    if (!m_ssl || SSL_set_fd(m_ssl, m_fd) != 1) {
        // `m_ssl` may already be set here; the destructor frees it.
        return false;
    }
    SSL_set_accept_state(m_ssl);
    return true;
}

HttpSocket::Received HttpSocket::Receive(std::string& in, std::size_t limit) {
    Received received;
    char buffer[16384];
    // Checked before each read, so `in` can end up to 16383 bytes past `limit`.
    while (in.size() < limit) {
        if (m_ssl) {
            m_wantsToSend = false;
            const int got = SSL_read(m_ssl, buffer, sizeof buffer);
            if (got > 0) {
                in.append(buffer, std::size_t(got));
                received.any = true;
                continue;
            }
            const int error = SSL_get_error(m_ssl, got);
            ERR_clear_error();
            // Only this ends a TLS read normally: OpenSSL may hold decrypted bytes that watching
            // the socket would not show.
            if (error == SSL_ERROR_WANT_READ) {
                return received;
            }
            if (error == SSL_ERROR_WANT_WRITE) {
                m_wantsToSend = true;
                return received;
            }
            if (error == SSL_ERROR_ZERO_RETURN) {
                received.ended = true;
                return received;
            }
            m_failed = true;
            received.failed = true;
            return received;
        }
        const ssize_t got = ::recv(m_fd, buffer, sizeof buffer, 0);
        if (got > 0) {
            in.append(buffer, std::size_t(got));
            received.any = true;
            // Less than asked for: the socket holds no more for now, and asking again would only say so.
            if (std::size_t(got) < sizeof buffer) {
                return received;
            }
            continue;
        }
        if (got == 0) {
            received.ended = true;
            return received;
        }
        received.failed = errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR;
        return received;
    }
    return received;
}

HttpSocket::Sent HttpSocket::Send(const char* data, std::size_t size, std::size_t& sent) {
    sent = 0;
    if (m_ssl) {
        // SSL_write takes an int, so 3 GiB is offered as 1 GiB and the caller sends the rest
        // later.
        const int wrote = SSL_write(m_ssl, data, int(std::min<std::size_t>(size, 1 << 30)));
        if (wrote > 0) {
            sent = std::size_t(wrote);
            return Sent::Some;
        }
        const int error = SSL_get_error(m_ssl, wrote);
        ERR_clear_error();
        if (error != SSL_ERROR_WANT_WRITE && error != SSL_ERROR_WANT_READ) {
            m_failed = true;
            return Sent::Failed;
        }
        // The next call must offer the same bytes again, as OpenSSL may have encrypted them
        // already.
        return Sent::Later;
    }
    // Without MSG_NOSIGNAL, a client that has gone would raise SIGPIPE and end the process.
    const ssize_t wrote = ::send(m_fd, data, size, MSG_NOSIGNAL);
    if (wrote > 0) {
        sent = std::size_t(wrote);
        return Sent::Some;
    }
    if (wrote < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) {
        return Sent::Later;
    }
    return Sent::Failed;
}

} // namespace vusk::server
