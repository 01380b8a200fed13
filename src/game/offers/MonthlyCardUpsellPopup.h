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
    /// Opened by its type alone, with no days handed to it, the popup shows the days that the player holds now
    /// rather than empty texts. It reports no impression for that: only Populate does.
    void OnPopupLoaded() override;
    /// The days left of what the popup invites to renew; 0 once it has run out or was never bought.
    virtual int DaysHeld() const = 0;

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

private:
    void ShowTexts(int days);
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
    int DaysHeld() const override;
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
    int DaysHeld() const override;
};

} // namespace vusk::game
