#pragma once

#include <memory>
#include <string>

namespace vusk::platform {

/// A web page laid over the game, loaded hidden and shown when its owner says.
class IWebViewPlatform {
public:
    virtual ~IWebViewPlatform() = default;

    /// Names the node that hears the page's news, and the message for each: the player closed the view, the page
    /// loaded, or it failed (with the reason as the argument). Each comes on a later frame.
    virtual void Initialise(const std::string& listener, const std::string& closedMessage,
                            const std::string& loadedMessage, const std::string& errorMessage) = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    /// Only http and https addresses load; any other fails.
    virtual void Load(const std::string& url) = 0;
    virtual void ScrollEnabled(bool enabled) = 0;
};

class IWebViews {
public:
    virtual ~IWebViews() = default;

    virtual std::unique_ptr<IWebViewPlatform> Create() = 0;
};

} // namespace vusk::platform
