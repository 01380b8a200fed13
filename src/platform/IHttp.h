#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace vusk::platform {

/// One HTTP transfer, which moves on only when its IHttp is polled: it is never finished inside the call that
/// started it.
class IHttpTransfer {
public:
    virtual ~IHttpTransfer() = default;

    /// Finished, in success or failure.
    virtual bool IsDone() const = 0;
    /// Empty unless the transfer failed. An HTTP status of 400 or more fails it with the status and its reason, such
    /// as "404 Not Found"; a transport failure with a sentence on what went wrong.
    virtual const std::string& Error() const = 0;
    /// The body of the reply so far, also after an HTTP failure. Bytes, whatever they are.
    virtual const std::string& Text() const = 0;
    /// The reply's headers, under their names in lower case, and its status line ("HTTP/1.1 200 OK") under "STATUS".
    virtual const std::map<std::string, std::string>& Headers() const = 0;
    /// Stops the transfer. It then counts as done, with an error; aborting a finished one changes nothing.
    virtual void Abort() = 0;
};

using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

/// The device's HTTP. Only https with a verified certificate and host, or plain http to this machine's loopback
/// address, is ever sent; any other address fails as a transfer that never left the device.
class IHttp {
public:
    static constexpr const char* STATUS_HEADER = "STATUS";

    virtual ~IHttp() = default;

    virtual std::shared_ptr<IHttpTransfer> Post(const std::string& url, const HttpHeaders& headers,
                                                std::string body) = 0;
    /// A download. With a stall time-out, a transfer that receives nothing for that many seconds fails.
    virtual std::shared_ptr<IHttpTransfer> Get(const std::string& url, const HttpHeaders& headers = {},
                                               double stallTimeoutSeconds = 0) = 0;

    /// Moves every transfer on. Whoever sends calls this once a frame; calling it more often does no harm.
    virtual void Poll() = 0;

    /// Whether a transfer is still on the wire, so that a clock which runs faster than the wall clock can wait for
    /// the far end in its own time.
    virtual bool IsBusy() const { return false; }

    /// Sleeps until `deadline` or until a transfer finishes, whichever comes first, and tells which: true when a
    /// transfer has finished, so that its reply can be read before the deadline. With nothing on the wire it sleeps to
    /// the deadline. A device that cannot watch its transfers always sleeps to the deadline.
    virtual bool WaitForReply(std::chrono::steady_clock::time_point deadline) {
        std::this_thread::sleep_until(deadline);
        return false;
    }
};

/// Whether a URL may be used at all: https to anywhere, or http to a loopback host (127.x.x.x, [::1], localhost).
/// A URL with user information is refused, since it hides where it leads.
inline bool IsAllowedAddress(std::string_view url) {
    const auto lower = [](std::string_view text) {
        std::string result(text);
        for (char& c : result) {
            c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
        }
        return result;
    };
    const std::size_t schemeEnd = url.find("://");
    if (schemeEnd == std::string_view::npos) {
        return false;
    }
    const std::string scheme = lower(url.substr(0, schemeEnd));
    const std::string_view rest = url.substr(schemeEnd + 3);
    const std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
    if (authority.empty() || authority.find('@') != std::string_view::npos) {
        return false;
    }
    if (scheme == "https") {
        return true;
    }
    if (scheme != "http") {
        return false;
    }
    std::string host;
    if (authority.front() == '[') {
        const std::size_t close = authority.find(']');
        if (close == std::string_view::npos) {
            return false;
        }
        host = lower(authority.substr(0, close + 1));
    } else {
        host = lower(authority.substr(0, authority.find(':')));
    }
    if (host == "localhost" || host == "[::1]") {
        return true;
    }
    // Four decimal parts, the first 127.
    if (!host.starts_with("127.")) {
        return false;
    }
    int parts = 0;
    for (std::size_t start = 0; start <= host.size();) {
        const std::size_t dot = std::min(host.find('.', start), host.size());
        const std::string_view part = std::string_view(host).substr(start, dot - start);
        if (part.empty() || part.size() > 3 || part.find_first_not_of("0123456789") != std::string_view::npos ||
            std::stoi(std::string(part)) > 255) {
            return false;
        }
        ++parts;
        start = dot + 1;
    }
    return parts == 4;
}

} // namespace vusk::platform
