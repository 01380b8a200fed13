/*
 * Builds the OpenSSL contexts from which connections are made, owned by a pointer that frees them
 * on every way out, the throw included.
 */
#include "server/HttpTls.h"

#include <openssl/err.h>

#include <stdexcept>

namespace vusk::server {

TlsContext ServerTlsContext(const std::string& certificateFile, const std::string& privateKeyFile) {
    TlsContext context(SSL_CTX_new(TLS_server_method()));
    if (!context || SSL_CTX_set_min_proto_version(context.get(), TLS1_2_VERSION) != 1 ||
        SSL_CTX_use_certificate_chain_file(context.get(), certificateFile.c_str()) != 1 ||
        SSL_CTX_use_PrivateKey_file(context.get(), privateKeyFile.c_str(), SSL_FILETYPE_PEM) != 1 ||
        SSL_CTX_check_private_key(context.get()) != 1) {
        ERR_clear_error();
        throw std::runtime_error("The TLS certificate " + certificateFile + " or its key " + privateKeyFile +
                                 " does not load.");
    }
    // Partial writes let SSL_write report each record as it goes out, and a moving buffer lets the
    // caller's string reallocate between tries, as long as the bytes stay the same.
    SSL_CTX_set_mode(context.get(), SSL_MODE_ENABLE_PARTIAL_WRITE | SSL_MODE_ACCEPT_MOVING_WRITE_BUFFER);
    return context;
}

TlsContext ClientTlsContext() {
    TlsContext context(SSL_CTX_new(TLS_client_method()));
    SSL_CTX_set_verify(context.get(), SSL_VERIFY_NONE, nullptr);
    return context;
}

} // namespace vusk::server
