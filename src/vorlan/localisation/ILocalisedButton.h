#pragma once

#include <string>
#include <string_view>

namespace vusk::Vorlan {

/// A button with a label in each of its looks. A LocaliseText on its node hands the text to it, and not to a widget.
class ILocalisedButton {
public:
    virtual ~ILocalisedButton() = default;

    virtual const std::string& GetLocalisationKey() const = 0;
    virtual void SetText(std::string_view text) = 0;
};

} // namespace vusk::Vorlan
