/*
 * Fills the popup for one failure and records which button closed it. Populate resets the answer
 * and the buttons, then the click handlers store the answer and close, so a caller must populate
 * before it waits and read the answer afterwards.
 */
#include "game/ui/loading/GenericErrorPopup.h"

#include "engine/content/Type.h"
#include "game/ui/widgets/UIExtensions.h"
#include "game/ui/widgets/ZVKButton.h"
#include "vorlan/localisation/LocaliseText.h"

#include <stdexcept>

namespace vusk::game {

void GenericErrorPopup::Describe(engine::Type<GenericErrorPopup>& type) {
    type.Base<Popup>()
        .Field("backButton", &GenericErrorPopup::m_backButton)
        .Field("retryButton", &GenericErrorPopup::m_retryButton)
        .Field("titleText", &GenericErrorPopup::m_titleText)
        .Field("messageText", &GenericErrorPopup::m_messageText)
        .Action("RetryClicked", &GenericErrorPopup::RetryClicked)
        .Action("BackClicked", &GenericErrorPopup::BackClicked);
}

void GenericErrorPopup::CheckContent() const {
    // Populate passes over a missing text or button, so incomplete content is reported here.
    if (!m_backButton || !m_retryButton || !m_titleText || !m_messageText) {
        throw std::invalid_argument("the error popup needs its two buttons and its two texts");
    }
}

void GenericErrorPopup::Populate(std::string_view titleKey, std::string_view messageKey, Options availableOptions) {
    Populate(titleKey, messageKey, {}, availableOptions);
}

void GenericErrorPopup::Populate(std::string_view titleKey, std::string_view messageKey,
                                 std::vector<FormatArg> parameters, Options availableOptions) {
    // Cleared first, or a retry confirmed on an earlier use would still be read as the answer.
    m_retryConfirmed = false;
    m_availableOptions = availableOptions;
    if (auto* title = m_titleText.Get()) {
        title->SetKey(titleKey);
    }
    if (auto* message = m_messageText.Get()) {
        message->SetKey(messageKey, std::move(parameters));
    }
    ZVKButton* back = m_backButton.Get();
    ZVKButton* retry = m_retryButton.Get();
    for (ZVKButton* button : {back, retry}) {
        if (button) {
            // RetryClicked leaves its button disabled; without this a reused popup would offer a
            // retry that cannot be tapped.
            button->SetState(ButtonStates::Normal);
        }
    }
    // Continue shows only the back button, labelled CONTINUE; Retry shows only the retry button;
    // BackRetry shows both, with the back button labelled BUTTON_BACK.
    const bool offersRetry = availableOptions != Options::Continue;
    const bool offersBack = availableOptions != Options::Retry;
    UIExtensions::SetVisible(retry, offersRetry);
    UIExtensions::SetVisible(back, offersBack);
    if (retry && offersRetry) {
        retry->SetLocalisedText("BUTTON_TRY_AGAIN");
    }
    if (back && offersBack) {
        back->SetLocalisedText(availableOptions == Options::Continue ? "CONTINUE" : "BUTTON_BACK");
    }
}

void GenericErrorPopup::RetryClicked() {
    // Set before Close, so that whoever is woken by the closing already reads the new answer.
    m_retryConfirmed = true;
    if (auto* retry = m_retryButton.Get()) {
        retry->SetState(ButtonStates::Disabled);
    }
    Close();
}

void GenericErrorPopup::BackClicked() {
    m_retryConfirmed = false;
    Close();
}

} // namespace vusk::game
