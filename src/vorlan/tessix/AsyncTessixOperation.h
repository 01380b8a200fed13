#pragma once

#include "vorlan/tessix/Request.h"

#include <memory>
#include <vector>

namespace vusk::Vorlan::Tessix {

/// What a platform call returns at once: the request on the wire and, once the service has read the reply, the typed
/// result. A routine waits with `co_await operation` (shared_ptr), which yields no frame when it is complete already,
/// as it is when the client could not send at all.
template <class T>
class AsyncTessixOperation {
public:
    explicit AsyncTessixOperation(std::shared_ptr<Request> request = nullptr) : m_request(std::move(request)) {}
    virtual ~AsyncTessixOperation() = default;

    static std::shared_ptr<AsyncTessixOperation> Make(std::shared_ptr<Request> request) {
        return std::make_shared<AsyncTessixOperation>(std::move(request));
    }

    /// Called by the service when the result is known. A later call replaces the result.
    void Complete(T data) {
        m_data = std::move(data);
        m_isComplete = true;
    }

    bool IsComplete() const { return m_isComplete; }
    /// For routines.
    bool IsDone() const { return m_isComplete; }
    /// Complete, and the request (when there is one) succeeded.
    virtual bool IsSuccessful() const { return m_isComplete && (!m_request || m_request->IsSuccessful()); }
    virtual Request* GetRequest() const { return m_request.get(); }
    const T& Data() const { return m_data; }

private:
    std::shared_ptr<Request> m_request;
    T m_data{};
    bool m_isComplete = false;
};

/// An operation whose result takes several requests in a row. It succeeds only when every one of them did.
template <class T>
class MultiPartAsyncTessixOperation : public AsyncTessixOperation<T> {
public:
    explicit MultiPartAsyncTessixOperation(std::shared_ptr<Request> first) {
        if (first) {
            m_requests.push_back(std::move(first));
        }
    }

    void AddRequest(std::shared_ptr<Request> request) { m_requests.push_back(std::move(request)); }

    bool IsSuccessful() const override {
        for (const std::shared_ptr<Request>& request : m_requests) {
            if (!request->IsSuccessful()) {
                return false;
            }
        }
        return this->IsComplete();
    }
    Request* GetRequest() const override { return m_requests.empty() ? nullptr : m_requests.front().get(); }

private:
    std::vector<std::shared_ptr<Request>> m_requests;
};

} // namespace vusk::Vorlan::Tessix
