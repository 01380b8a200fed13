#pragma once

#include "game/analytics/CTAAnalyticGenerator.h"
#include "game/ui/Popup.h"

#include <string>

namespace vusk::game {

/// Tells the player that something wants more gems than the wallet holds. It changes nothing and closes with its
/// button or the back key.
///
/// A feature that knows why gems were wanted opens it through ShowRoutine with its call-to-action context (an
/// impression name such as "Wheel_Not_Enough_Gems", a category and a subcategory), which the popup keeps for the way on
/// to the store. Opened only by its type, `PopupType::NotEnoughGems`, it has no context and reports nothing. The
/// event's own gem shortfall builds on it, with its sound and its way on to the store.
class NotEnoughGemsPopup : public Popup {
public:
    using CTACategory = CTAAnalyticGenerator::CTACategory;

    static void Describe(engine::Type<NotEnoughGemsPopup>& type);

    /// Opens the popup, hands it the context, fills it and ends once it has closed. Ends at once when the popup could
    /// not be opened, for instance while another view is loading.
    static engine::Routine ShowRoutine(std::string impressionName, CTACategory category, std::string subcategory);

    /// Reports the impression when the context has both an impression name and a subcategory.
    void Populate();

    /// The way on to the store: it closes at once and opens the store at its gems, with the context carried on.
    virtual void Store();

    const std::string& ImpressionName() const { return m_impressionName; }
    CTACategory Category() const { return m_category; }
    const std::string& Subcategory() const { return m_subcategory; }
    /// True when the context is complete enough to be reported.
    bool HasContext() const { return !m_impressionName.empty() && !m_subcategory.empty(); }

private:
    void OnPopupLoaded() override;

    std::string m_impressionName;
    CTACategory m_category = CTACategory::IAP;
    std::string m_subcategory;
};

} // namespace vusk::game
