#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vusk::platform {

/// The device's share sheet: the player picks where a text, or a picture with its text, goes. Whether it was then
/// posted is not told back.
class ISocialSharing {
public:
    virtual ~ISocialSharing() = default;

    virtual void ShareText(const std::string& text) = 0;
    /// `fileName` is the name under which the device keeps its copy of the picture, a plain name without folders.
    virtual void ShareImage(const std::vector<std::uint8_t>& png, const std::string& fileName,
                            const std::string& text) = 0;
};

} // namespace vusk::platform
