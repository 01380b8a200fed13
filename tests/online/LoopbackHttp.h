/*
 * Carries POST requests to a server on this machine, each on a thread started by std::async, and
 * hands the answers over when Poll is called. The thread works on its own copies and leaves its
 * result in a future; the fields that callers read are written by Post, Poll and Abort, outside
 * that thread. Poll must therefore be called again and again for answers to show.
 */
#pragma once

#include "platform/IHttp.h"
#include "server/HttpServer.h"

#include <future>
#include <memory>
#include <string>
#include <vector>

namespace vusk::test {

/// A real HTTP client for this machine's loopback address alone. Each transfer runs on a thread of its own and is
/// seen as finished only at the Poll after it ended, as the device's HTTP would be.
class LoopbackHttp final : public platform::IHttp {
public:
    class Transfer final : public platform::IHttpTransfer {
    public:
        bool IsDone() const override { return m_done; }
        const std::string& Error() const override { return m_error; }
        const std::string& Text() const override { return m_text; }
        const std::map<std::string, std::string>& Headers() const override { return m_headers; }
        // Marks the transfer as ended but does not stop the request. Its thread runs on, the
        // answer is dropped, and letting go of the future waits for that thread to finish.
        void Abort() override {
            if (!m_done) {
                m_done = true;
                m_error = "Aborted";
            }
        }

    private:
        friend class LoopbackHttp;

        std::future<server::HttpClient::Result> m_result;
        bool m_done = false;
        std::string m_error;
        std::string m_text;
        std::map<std::string, std::string> m_headers;
    };

    std::shared_ptr<platform::IHttpTransfer> Post(const std::string& url, const platform::HttpHeaders& headers,
                                                  std::string body) override {
        auto transfer = std::make_shared<Transfer>();
        const std::size_t pathStart = url.find('/', url.find("://") + 3);
        const std::string base = url.substr(0, pathStart);
        const std::string path = pathStart == std::string::npos ? "/" : url.substr(pathStart);
        // The colon at the end of the prefix closes the host, so a longer host name that begins
        // with the same digits does not match.
        if (!platform::IsAllowedAddress(url) || !url.starts_with("http://127.0.0.1:")) {
            transfer->m_done = true;
            transfer->m_error = "Only this machine is reached";
            return transfer;
        }
        std::map<std::string, std::string> sent(headers.begin(), headers.end());
        // Everything is captured by value, because the thread may still run after the caller's
        // arguments are gone.
        transfer->m_result = std::async(std::launch::async, [base, path, sent, body = std::move(body)] {
            return server::HttpClient(base).Post(path, body, sent);
        });
        m_transfers.push_back(transfer);
        ++posted;
        return transfer;
    }

    std::shared_ptr<platform::IHttpTransfer> Get(const std::string& /*url*/, const platform::HttpHeaders& /*headers*/,
                                                 double /*stallTimeoutSeconds*/) override {
        auto transfer = std::make_shared<Transfer>();
        transfer->m_done = true;
        transfer->m_error = "Downloads are not needed here";
        return transfer;
    }

    void Poll() override {
        for (const auto& transfer : m_transfers) {
            // The zero wait asks without blocking. Transfers already done are passed over, so a
            // late answer cannot replace "Aborted".
            if (transfer->m_done || !transfer->m_result.valid() ||
                transfer->m_result.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
                continue;
            }
            const server::HttpClient::Result result = transfer->m_result.get();
            transfer->m_done = true;
            transfer->m_text = result.body;
            // Status 0 means that no HTTP answer came. An answer of 404, by contrast, keeps its
            // body and status header and also sets the error to "404".
            if (result.status == 0) {
                transfer->m_error = result.error.empty() ? "No answer" : result.error;
            } else {
                transfer->m_headers[STATUS_HEADER] = "HTTP/1.1 " + std::to_string(result.status) + " -";
                if (result.status >= 400) {
                    transfer->m_error = std::to_string(result.status);
                }
            }
        }
        // Removed after the loop, which must not have its vector changed under it; callers keep
        // their own shared pointers.
        std::erase_if(m_transfers, [](const auto& transfer) { return transfer->m_done; });
    }

    /// Waits, a little at a time, until every transfer has ended.
    bool Idle() const { return m_transfers.empty(); }

    // Counts the requests really sent, so refused addresses are left out.
    int posted = 0;

private:
    std::vector<std::shared_ptr<Transfer>> m_transfers;
};

} // namespace vusk::test
