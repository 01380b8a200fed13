#pragma once

#include <string>

namespace vusk::platform {

/// The device's own handler for web addresses.
class IWebBrowser {
public:
    virtual ~IWebBrowser() = default;

    /// Shows the page. The caller has checked that it is an http or https address; it is handed on as one argument.
    virtual void Open(const std::string& url) = 0;
};

} // namespace vusk::platform
