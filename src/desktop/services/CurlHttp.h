#pragma once

#include "platform/IHttp.h"

#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace vusk::desktop {

/// The device's HTTP on libcurl's multi interface: transfers move on only in Poll, which never blocks, and never
/// finish inside the call that starts them. Certificates and host names are always verified, redirects are not
/// followed, and only https, or http to a loopback address, is sent to.
class CurlHttp final : public platform::IHttp {
public:
    /// `authorities` names a PEM file of certificate authorities that are trusted besides the system's, as for a
    /// server whose certificate its host signed; empty for the system's alone. Throws std::runtime_error when libcurl
    /// cannot be set up.
    explicit CurlHttp(std::string authorities = {});
    ~CurlHttp() override;

    std::shared_ptr<platform::IHttpTransfer> Post(const std::string& url, const platform::HttpHeaders& headers,
                                                  std::string body) override;
    std::shared_ptr<platform::IHttpTransfer> Get(const std::string& url, const platform::HttpHeaders& headers,
                                                 double stallTimeoutSeconds) override;
    void Poll() override;
    bool IsBusy() const override;
    /// Sleeps on the transfers' connections, so that it wakes as soon as a reply is in, and spends no processor
    /// while it waits.
    bool WaitForReply(std::chrono::steady_clock::time_point deadline) override;

    class Transfer;

private:
    void Advance();
    void FinishRefused();
    /// Puts in the device log why a secure connection failed, once for each reason.
    void TellRefusal(std::string_view url, std::string_view reason);

    std::shared_ptr<Transfer> Start(const std::string& url, const platform::HttpHeaders& headers,
                                    const std::string* body, double stallTimeoutSeconds);

    std::string m_authorities;
    std::set<std::string> m_toldRefusals;
    void* m_multi;
    std::vector<std::shared_ptr<Transfer>> m_transfers;
    /// A transfer has finished that no wait has told of yet: it may have finished in a poll after its reader looked.
    bool m_finishedUntold = false;
};

} // namespace vusk::desktop
