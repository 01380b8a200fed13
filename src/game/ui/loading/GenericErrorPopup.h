#pragma once

#include "base/Enum.h"
#include "base/Format.h"
#include "game/ui/Popup.h"

namespace vusk::Vorlan {
class LocaliseText;
}

namespace vusk::game {

class ZVKButton;

/// Tells the player that something failed, with a localised title and message, and offers to go on, to try again, or
/// to go back or try again. The caller opens it, fills it with Populate, waits for it to close, and reads
/// RetryConfirmed, which keeps its answer after the popup has gone.
class GenericErrorPopup final : public Popup {
public:
    VUSK_NESTED_ENUM(Options, Continue = 0, Retry = 1, BackRetry = 2);

    static void Describe(engine::Type<GenericErrorPopup>& type);

    /// Also makes RetryConfirmed false again.
    void Populate(std::string_view titleKey, std::string_view messageKey, Options availableOptions);
    /// With texts for the message's placeholders.
    void Populate(std::string_view titleKey, std::string_view messageKey, std::vector<FormatArg> parameters,
                  Options availableOptions);

    bool RetryConfirmed() const { return m_retryConfirmed; }
    void SetRetryConfirmed(bool confirmed) { m_retryConfirmed = confirmed; }
    Options AvailableOptions() const { return m_availableOptions; }

    /// Bound to the buttons. A retry disables its button at once, so that a second tap cannot reach it.
    void RetryClicked();
    void BackClicked();

    void CheckContent() const override;

private:
    engine::Ref<ZVKButton> m_backButton;
    engine::Ref<ZVKButton> m_retryButton;
    engine::Ref<Vorlan::LocaliseText> m_titleText;
    engine::Ref<Vorlan::LocaliseText> m_messageText;
    Options m_availableOptions = Options::Continue;
    bool m_retryConfirmed = false;
};

} // namespace vusk::game
