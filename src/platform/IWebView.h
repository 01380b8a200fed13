#pragma once

#include "base/Event.h"

#include <memory>
#include <string>

namespace vusk::platform {

/// A web page laid over the game, loaded hidden and shown when its owner says.
class IWebViewPlatform {
public:
    virtual ~IWebViewPlatform() = default;

    virtual void Show() = 0;
    virtual void Hide() = 0;
    /// Only http and https addresses load; any other fails.
    virtual void Load(const std::string& url) = 0;
    virtual void ScrollEnabled(bool enabled) = 0;

    /// Whether the page loaded, raised on a later frame.
    Event<bool> OnLoaded;
    /// The player closed the view.
    Event<> OnClosed;
};

class IWebViews {
public:
    virtual ~IWebViews() = default;

    virtual std::unique_ptr<IWebViewPlatform> Create() = 0;
};

} // namespace vusk::platform
