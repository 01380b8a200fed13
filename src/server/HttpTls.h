#pragma once

#include <openssl/ssl.h>

#include <memory>
#include <string>

/// The TLS contexts of the server and of its client: which versions they speak and, for the server, its certificate.
namespace vusk::server {

struct SslContextDeleter {
    void operator()(SSL_CTX* context) const { SSL_CTX_free(context); }
};
using TlsContext = std::unique_ptr<SSL_CTX, SslContextDeleter>;

/// Serves TLS 1.2 or later with the certificate chain and private key in these PEM files. Throws std::runtime_error
/// when they do not load or do not belong together.
TlsContext ServerTlsContext(const std::string& certificateFile, const std::string& privateKeyFile);

/// Takes any certificate, so that the client is only ever pointed at this machine.
TlsContext ClientTlsContext();

} // namespace vusk::server
