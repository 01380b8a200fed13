#pragma once

#include "game/analytics/CTAAnalyticGenerator.h"
#include "game/ui/Popup.h"

#include <string>

namespace vusk::engine {
class Component;
}

namespace vusk::Vorlan {
class SmartText;
}

namespace vusk::game {

/// Invites the player to renew: a card or subscription with a few days left, or one that has run out (0 days). Its
/// button closes it and opens the store where the renewal is sold.
class RenewalUpsellPopup : public Popup {
public:
    void Populate(int days);
    void GoToStore();

protected:
    struct Texts {
        std::string header;
        std::string text;
        std::string button;
        std::string impressionName;
    };
    virtual Texts TextsFor(int days) const = 0;
    virtual void OpenStore() = 0;
    /// Whether the popup reports its impressions and conversions.
    virtual bool Reports() const = 0;

    engine::Ref<Vorlan::SmartText> m_headerText;
    engine::Ref<Vorlan::SmartText> m_expireText;
    engine::Ref<Vorlan::SmartText> m_renewUpText;
    engine::Ref<Vorlan::SmartText> m_renewPressedText;
    std::string m_impressionName;
    CTAAnalyticGenerator::CTACategory m_category = CTAAnalyticGenerator::CTACategory::MonthlyCard;
    int m_remainingDays = 0;

    template <class T>
    static void DescribeFields(engine::Type<T>& type);
};

/// The monthly card's invitation, opened when a chest sequence ends with the card's last week running.
class MonthlyCardUpsellPopup final : public RenewalUpsellPopup {
public:
    static void Describe(engine::Type<MonthlyCardUpsellPopup>& type);
    /// Loads the popup on the runner, fills it with the days and ends once it has closed.
    static void ShowRoutine(engine::Component& runner, int daysRemaining);

private:
    Texts TextsFor(int days) const override;
    void OpenStore() override;
    bool Reports() const override { return true; }
};

/// The investment subscription's invitation.
class MonthlySubUpsellPopup final : public RenewalUpsellPopup {
public:
    static void Describe(engine::Type<MonthlySubUpsellPopup>& type);
    static void ShowRoutine(engine::Component& runner, int daysRemaining);

private:
    Texts TextsFor(int days) const override;
    void OpenStore() override;
    bool Reports() const override { return false; }
};

} // namespace vusk::game
