/*
 * Turns one copy of the profile into three display texts and puts them into the column's text
 * fields. The formatting is a static step of its own, so it needs no component or scene.
 */
#include "game/profile/cloud/views/CloudProfileUI.h"

#include "engine/content/Type.h"
#include "game/app/format/NumberFormatter.h"
#include "game/app/format/TimeFormatter.h"
#include "game/profile/cloud/ZVKCloudSaveIdentifier.h"
#include "vorlan/ui/text/SmartText.h"

namespace vusk::game {

namespace {

constexpr const char* UNKNOWN = "--";

void Show(const engine::Ref<Vorlan::SmartText>& text, std::string_view value) {
    if (text) {
        text->SetText(value);
    }
}

} // namespace

void CloudProfileUI::Describe(engine::Type<CloudProfileUI>& type) {
    type.Base<Component>()
        .Field("timeText", &CloudProfileUI::m_timeText)
        .Field("premiumCurrencyText", &CloudProfileUI::m_premiumCurrencyText)
        .Field("cashText", &CloudProfileUI::m_cashText);
}

CloudProfileUI::Texts CloudProfileUI::TextsFor(const Vorlan::CloudProfilePtr& profile) {
    // A missing profile, a missing identifier and an identifier of another kind all end as a null
    // pointer here, and so show the same placeholders.
    const auto* identifier =
        profile ? dynamic_cast<const ZVKCloudSaveIdentifier*>(profile->CloudIdentifier().get()) : nullptr;
    if (!identifier) {
        return {UNKNOWN, UNKNOWN, UNKNOWN};
    }
    return {TimeFormatter::TimeToString(identifier->TotalSeconds(), 0),
            NumberFormatter::CurrencyToString(identifier->CurrentPremiumCurrency(), 0, false, false),
            NumberFormatter::CurrencyToString(identifier->CurrentSoftCurrency(), 2, false, false)};
}

// All three texts are replaced on each call, so a column that is used again keeps nothing from the
// copy it showed before.
void CloudProfileUI::SetProfile(const Vorlan::CloudProfilePtr& profile) {
    const Texts texts = TextsFor(profile);
    Show(m_timeText, texts.time);
    Show(m_premiumCurrencyText, texts.premiumCurrency);
    Show(m_cashText, texts.cash);
}

} // namespace vusk::game
