#include "desktop/services/CurlHttp.h"

#include "base/Strings.h"
#include "engine/Diagnostics.h"

#include <curl/curl.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <thread>
#include <utility>

namespace vusk::desktop {

namespace {

/// How long a connection may take before the transfer fails. The request managers end slower ones themselves.
constexpr long CONNECT_TIMEOUT_SECONDS = 10;

void InitialiseOnce() {
    static const CURLcode result = curl_global_init(CURL_GLOBAL_DEFAULT);
    if (result != CURLE_OK) {
        throw std::runtime_error("The HTTP library could not be set up");
    }
}

/// Whether the transfer failed because the secure connection was refused: the server's certificate did not verify,
/// the file of authorities could not be read, or the two sides found no way to talk securely. Such a failure does not
/// pass by itself, as a server not yet up does.
bool IsRefusedSecurely(CURLcode result) {
    return result == CURLE_PEER_FAILED_VERIFICATION || result == CURLE_SSL_CACERT_BADFILE ||
           result == CURLE_SSL_CONNECT_ERROR;
}

/// The scheme, host and port of an address, without its path.
std::string_view Origin(std::string_view url) {
    const std::size_t host = url.find("://");
    return url.substr(0, host == std::string_view::npos ? url.size() : url.find('/', host + 3));
}

} // namespace

class CurlHttp::Transfer final : public platform::IHttpTransfer {
public:
    ~Transfer() override { Release(); }

    bool IsDone() const override { return m_done; }
    const std::string& Error() const override { return m_error; }
    const std::string& Text() const override { return m_text; }
    const std::map<std::string, std::string>& Headers() const override { return m_headers; }
    void Abort() override {
        if (!m_done) {
            m_done = true;
            m_error = "Aborted";
        }
        Release();
    }

private:
    friend class CurlHttp;

    static std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* self) {
        static_cast<Transfer*>(self)->m_text.append(data, size * count);
        return size * count;
    }

    static std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* self) {
        auto& transfer = *static_cast<Transfer*>(self);
        const std::string_view line = Trim(std::string_view(data, size * count));
        if (line.starts_with("HTTP/")) {
            // A new status line, as after "100 Continue", starts the headers afresh.
            transfer.m_headers.clear();
            transfer.m_headers[platform::IHttp::STATUS_HEADER] = std::string(line);
        } else if (const std::size_t colon = line.find(':'); colon != std::string_view::npos) {
            transfer.m_headers[ToLower(Trim(line.substr(0, colon)))] = std::string(Trim(line.substr(colon + 1)));
        }
        return size * count;
    }

    void Finish(CURLcode result) {
        m_done = true;
        if (result != CURLE_OK) {
            m_error = m_errorBuffer[0] ? std::string(m_errorBuffer) : curl_easy_strerror(result);
        } else {
            long status = 0;
            curl_easy_getinfo(m_easy, CURLINFO_RESPONSE_CODE, &status);
            if (status >= 400) {
                // "404 Not Found", the status and its reason as the line gave them.
                const auto line = m_headers.find(platform::IHttp::STATUS_HEADER);
                const std::string statusLine = line == m_headers.end() ? std::string() : line->second;
                const std::size_t space = statusLine.find(' ');
                m_error = space == std::string::npos ? std::to_string(status) : statusLine.substr(space + 1);
            }
        }
        Release();
    }

    void Release() {
        if (m_easy) {
            if (m_multi) {
                curl_multi_remove_handle(m_multi, m_easy);
            }
            curl_easy_cleanup(m_easy);
            m_easy = nullptr;
        }
        if (m_headerList) {
            curl_slist_free_all(m_headerList);
            m_headerList = nullptr;
        }
    }

    CURLM* m_multi = nullptr;
    CURL* m_easy = nullptr;
    curl_slist* m_headerList = nullptr;
    std::string m_body;
    std::string m_text;
    std::string m_error;
    /// A transfer that was refused before it started fails on the next poll, never inside the call.
    std::string m_refusal;
    std::map<std::string, std::string> m_headers;
    char m_errorBuffer[CURL_ERROR_SIZE] = {};
    bool m_done = false;
};

CurlHttp::CurlHttp(std::string authorities) : m_authorities(std::move(authorities)) {
    InitialiseOnce();
    m_multi = curl_multi_init();
    if (!m_multi) {
        throw std::runtime_error("The HTTP library could not be set up");
    }
}

CurlHttp::~CurlHttp() {
    for (const auto& transfer : m_transfers) {
        transfer->Abort();
    }
    m_transfers.clear();
    curl_multi_cleanup(static_cast<CURLM*>(m_multi));
}

std::shared_ptr<platform::IHttpTransfer> CurlHttp::Post(const std::string& url, const platform::HttpHeaders& headers,
                                                        std::string body) {
    return Start(url, headers, &body, 0);
}

std::shared_ptr<platform::IHttpTransfer> CurlHttp::Get(const std::string& url, const platform::HttpHeaders& headers,
                                                       double stallTimeoutSeconds) {
    return Start(url, headers, nullptr, stallTimeoutSeconds);
}

std::shared_ptr<CurlHttp::Transfer> CurlHttp::Start(const std::string& url, const platform::HttpHeaders& headers,
                                                    const std::string* body, double stallTimeoutSeconds) {
    auto transfer = std::make_shared<Transfer>();
    m_transfers.push_back(transfer);
    if (!platform::IsAllowedAddress(url)) {
        transfer->m_refusal = "Refused to send to an address that is neither https nor http to this machine";
        return transfer;
    }
    CURL* easy = curl_easy_init();
    if (!easy) {
        transfer->m_refusal = "The HTTP library could not start a transfer";
        return transfer;
    }
    transfer->m_easy = easy;
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!m_authorities.empty()) {
        // In place of the system's file, but beside the system's folder of authorities, which stays trusted.
        curl_easy_setopt(easy, CURLOPT_CAINFO, m_authorities.c_str());
    }
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    // No proxy from the environment: a loopback address must stay on this machine.
    curl_easy_setopt(easy, CURLOPT_NOPROXY, "*");
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, CONNECT_TIMEOUT_SECONDS);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->m_errorBuffer);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::OnBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Transfer::OnHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, transfer.get());
    if (body) {
        transfer->m_body = *body;
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, transfer->m_body.data());
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(transfer->m_body.size()));
    }
    if (stallTimeoutSeconds > 0) {
        curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, static_cast<long>(std::ceil(stallTimeoutSeconds)));
    }
    for (const auto& [name, value] : headers) {
        transfer->m_headerList = curl_slist_append(transfer->m_headerList, (name + ": " + value).c_str());
    }
    // Without this, a larger body waits a second for "100 Continue".
    transfer->m_headerList = curl_slist_append(transfer->m_headerList, "Expect:");
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->m_headerList);
    curl_easy_setopt(easy, CURLOPT_PRIVATE, transfer.get());
    transfer->m_multi = static_cast<CURLM*>(m_multi);
    if (curl_multi_add_handle(transfer->m_multi, easy) != CURLM_OK) {
        transfer->m_multi = nullptr;
        transfer->Release();
        transfer->m_refusal = "The HTTP library could not start a transfer";
    }
    return transfer;
}

bool CurlHttp::IsBusy() const {
    return std::any_of(m_transfers.begin(), m_transfers.end(),
                       [](const std::shared_ptr<Transfer>& transfer) { return !transfer->m_done; });
}

void CurlHttp::Poll() {
    Advance();
    // A transfer that is done, or that nobody but this holds, is let go.
    std::erase_if(m_transfers, [](const std::shared_ptr<Transfer>& transfer) {
        if (transfer.use_count() == 1) {
            transfer->Abort();
            return true;
        }
        return transfer->m_done;
    });
}

void CurlHttp::Advance() {
    FinishRefused();
    int running = 0;
    curl_multi_perform(static_cast<CURLM*>(m_multi), &running);
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(static_cast<CURLM*>(m_multi), &left)) {
        if (message->msg == CURLMSG_DONE) {
            char* self = nullptr;
            curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &self);
            auto& transfer = *reinterpret_cast<Transfer*>(self);
            const char* url = nullptr;
            curl_easy_getinfo(message->easy_handle, CURLINFO_EFFECTIVE_URL, &url);
            const std::string address = url ? url : "";
            // The message goes with the handle, which finishing lets go.
            const CURLcode result = message->data.result;
            transfer.Finish(result);
            if (IsRefusedSecurely(result)) {
                TellRefusal(address, transfer.m_error);
            }
            m_finishedUntold = true;
        }
    }
}

void CurlHttp::TellRefusal(std::string_view url, std::string_view reason) {
    // The game tries again every few seconds: the player is told each reason once.
    std::string text = "The secure connection to " + std::string(Origin(url)) + " failed: " + std::string(reason);
    if (m_toldRefusals.insert(text).second) {
        engine::LogWarning(text);
    }
}

void CurlHttp::FinishRefused() {
    for (const auto& transfer : m_transfers) {
        if (!transfer->m_done && !transfer->m_refusal.empty()) {
            transfer->m_done = true;
            transfer->m_error = transfer->m_refusal;
            m_finishedUntold = true;
        }
    }
}

bool CurlHttp::WaitForReply(std::chrono::steady_clock::time_point deadline) {
    // A refused transfer has no connection to wake for.
    FinishRefused();
    while (!std::exchange(m_finishedUntold, false)) {
        // curl waits in whole milliseconds; what is left after them is slept out below.
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
        if (!IsBusy() || left <= 0) {
            std::this_thread::sleep_until(deadline);
            return false;
        }
        // Wakes when a connection has something to read or can take more, or when curl has a timer of its own due.
        curl_multi_poll(static_cast<CURLM*>(m_multi), nullptr, 0, static_cast<int>(left), nullptr);
        Advance();
    }
    return true;
}

} // namespace vusk::desktop
