#pragma once

#include "engine/scene/Component.h"

#include <functional>
#include <string>

namespace vusk::Vorlan {
class SmartText;
}

namespace vusk::desktop {

/// The sheet on which the local billing stand-in asks the player to confirm a purchase: the product, its price, and
/// Confirm and Cancel. It says that it is a stand-in.
class LocalBillingSheet final : public engine::Component {
public:
    static void Describe(engine::Type<LocalBillingSheet>& type);

    /// `onEnd` hears once whether the purchase was confirmed, and the sheet then goes.
    void Show(const std::string& title, const std::string& price, std::function<void(bool confirmed)> onEnd);

    void Confirm() { End(true); }
    void Cancel() { End(false); }

private:
    void OnUpdate() override;
    void OnDestroy() override;
    void End(bool confirmed);

    engine::Ref<Vorlan::SmartText> m_titleText;
    engine::Ref<Vorlan::SmartText> m_priceText;
    std::function<void(bool)> m_onEnd;
};

} // namespace vusk::desktop
