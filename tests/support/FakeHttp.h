#pragma once

#include "platform/IHttp.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vusk::test {

/// An IHttp that sends nothing: the test sees each transfer and answers it as it likes. An answer shows only after
/// the next Poll, as a real one would, so that nothing finishes inside the call that sent it.
class FakeHttp final : public platform::IHttp {
public:
    class Transfer final : public platform::IHttpTransfer {
    public:
        std::string method;
        std::string url;
        platform::HttpHeaders headers;
        std::string body;
        double stallTimeout = 0;
        bool aborted = false;

        /// A reply with a status line, seen after the next Poll.
        void Answer(std::string text, int status = 200, std::string reason = "OK") {
            m_staged = {true,
                        status >= 400 ? std::to_string(status) + " " + reason : "",
                        std::move(text),
                        {{STATUS_HEADER, "HTTP/1.1 " + std::to_string(status) + " " + reason}}};
        }
        /// A transport failure, seen after the next Poll.
        void FailWith(std::string error) { m_staged = {true, std::move(error), {}, {}}; }
        /// Bytes that have arrived so far, without finishing.
        void Trickle(std::string text) { m_staged = {false, {}, std::move(text), {}}; }

        bool IsAnswered() const { return m_staged.has_value() || m_shown.done || !m_shown.error.empty(); }

        bool IsDone() const override { return m_shown.done; }
        const std::string& Error() const override { return m_shown.error; }
        const std::string& Text() const override { return m_shown.text; }
        const std::map<std::string, std::string>& Headers() const override { return m_shown.headers; }
        void Abort() override {
            aborted = true;
            if (!m_shown.done) {
                m_shown = {true, "Aborted", {}, {}};
            }
            m_staged.reset();
        }

    private:
        friend class FakeHttp;

        struct State {
            bool done = false;
            std::string error;
            std::string text;
            std::map<std::string, std::string> headers;
        };

        void Show() {
            if (m_staged) {
                m_shown = std::move(*m_staged);
                m_staged.reset();
            }
        }

        std::optional<State> m_staged;
        State m_shown;
    };

    /// Called with each new transfer, which it may answer at once.
    std::function<void(Transfer&)> onSend;
    std::vector<std::shared_ptr<Transfer>> transfers;
    int polls = 0;

    std::shared_ptr<platform::IHttpTransfer> Post(const std::string& url, const platform::HttpHeaders& headers,
                                                  std::string body) override {
        return Add("POST", url, headers, std::move(body), 0);
    }

    std::shared_ptr<platform::IHttpTransfer> Get(const std::string& url, const platform::HttpHeaders& headers,
                                                 double stallTimeoutSeconds) override {
        return Add("GET", url, headers, {}, stallTimeoutSeconds);
    }

    void Poll() override {
        ++polls;
        for (const auto& transfer : transfers) {
            transfer->Show();
        }
    }

    /// The transfers to that path (the part after the address) that have no answer yet.
    std::vector<std::shared_ptr<Transfer>> Waiting(std::string_view pathEnd = {}) const {
        std::vector<std::shared_ptr<Transfer>> waiting;
        for (const auto& transfer : transfers) {
            if (!transfer->IsAnswered() && !transfer->aborted && transfer->url.ends_with(pathEnd)) {
                waiting.push_back(transfer);
            }
        }
        return waiting;
    }

private:
    std::shared_ptr<Transfer> Add(std::string method, const std::string& url, const platform::HttpHeaders& headers,
                                  std::string body, double stallTimeout) {
        auto transfer = std::make_shared<Transfer>();
        transfer->method = std::move(method);
        transfer->url = url;
        transfer->headers = headers;
        transfer->body = std::move(body);
        transfer->stallTimeout = stallTimeout;
        transfers.push_back(transfer);
        if (onSend) {
            onSend(*transfer);
        }
        return transfer;
    }
};

} // namespace vusk::test
