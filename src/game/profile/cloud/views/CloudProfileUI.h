#pragma once

#include "engine/scene/Component.h"
#include "vorlan/cloudsave/CloudProfile.h"

namespace vusk::Vorlan {
class SmartText;
}

namespace vusk::game {

/// One column of the cloud conflict popup: how long a copy of the profile has been played, and its gems and gold.
class CloudProfileUI final : public engine::Component {
public:
    /// What the three texts show for a copy, or "--" three times for none.
    struct Texts {
        std::string time;
        std::string premiumCurrency;
        std::string cash;
    };

    static void Describe(engine::Type<CloudProfileUI>& type);

    static Texts TextsFor(const Vorlan::CloudProfilePtr& profile);

    /// Texts that are not set are passed over.
    void SetProfile(const Vorlan::CloudProfilePtr& profile);

private:
    engine::Ref<Vorlan::SmartText> m_timeText;
    engine::Ref<Vorlan::SmartText> m_premiumCurrencyText;
    engine::Ref<Vorlan::SmartText> m_cashText;
};

} // namespace vusk::game
