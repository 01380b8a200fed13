#pragma once

#include "base/Format.h"
#include "vorlan/localisation/LocalisationKey.h"
#include "vorlan/localisation/LocalisedComponent.h"

namespace vusk::engine {
class Text;
}

namespace vusk::Vorlan {

class ILocalisedButton;
class SmartText;

/// Shows a key's text in the button, the Text or the SmartText on its node, and again whenever the language changes.
/// Without a key of its own it takes the button's, or else what the widget shows.
class LocaliseText final : public LocalisedComponent {
public:
    static void Describe(engine::Type<LocaliseText>& type);

    const std::string& Key() const { return m_key; }

    /// Each of these localises at once. Parameters are kept until others are given; until there are any, even an empty
    /// list, the text is not formatted.
    void SetKey(std::string_view key);
    void SetKey(std::string_view key, std::vector<FormatArg> parameters);
    void SetParameters(std::vector<FormatArg> parameters);

    /// Writes a finished text into the widget, where it stays until the next localisation. An empty one is ignored.
    void SetValue(std::string_view text);

    void OnLocalise() override;
    void CheckContent() const override;

private:
    std::string KeyOfWidget() const;

    LocalisationKey m_key;
    std::optional<std::vector<FormatArg>> m_parameters;

    engine::Ref<ILocalisedButton> m_cachedButton;
    engine::Ref<engine::Text> m_cachedText;
    engine::Ref<SmartText> m_cachedSmartText;
    bool m_hasCached = false;
};

} // namespace vusk::Vorlan
