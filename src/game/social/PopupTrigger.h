#pragma once

#include "engine/scene/Component.h"
#include "game/app/managers/IInitialised.h"
#include "game/profile/IProfileDelegate.h"
#include "game/ui/PopupType.h"

#include <string>
#include <vector>

namespace vusk::game {

/// Counts something the player does and opens a popup when the count reaches one of its trigger points. Once the
/// player has answered the popup for good the trigger is switched off; the count, or the switch, is in the profile.
class PopupTrigger : public engine::Component, public IProfileDelegate {
public:
    static constexpr int SWITCHED_OFF = -1;

    static void Describe(engine::Type<PopupTrigger>& type);

    void SaveProfile() override;
    void LoadProfile() override;
    void PostLoadProfile() override {}

    /// Stays off for good, from the next save of the profile on.
    void DisableTriggers() { m_triggerCount = SWITCHED_OFF; }
    int TriggerCount() const { return m_triggerCount; }

protected:
    void OnTriggerHit();

    virtual std::string TriggerProfileName() const = 0;
    virtual PopupType TriggeredPopup() const = 0;

private:
    std::vector<int> m_triggerPoints;
    int m_triggerCount = 0;
};

/// Asks for a rating when the player buys one particular location.
class RateGameTrigger final : public PopupTrigger, public IInitialised {
public:
    static void Describe(engine::Type<RateGameTrigger>& type);

    std::string Id() const override { return "RateGameTrigger"; }
    void Initialise() override;
    void Shutdown() override;

    void OnEnvironmentPurchased(int index);

private:
    std::string TriggerProfileName() const override { return "RateGameTriggerCount"; }
    PopupType TriggeredPopup() const override { return PopupType::RateGame; }

    int m_environmentIndex = 0;
};

/// Decides when to ask the player to allow notifications. Nothing in the game counts towards it: a tutorial step
/// opens the popup.
class EnableNotificationsTrigger final : public PopupTrigger, public IInitialised {
public:
    std::string Id() const override { return "EnableNotificationsTrigger"; }
    void Initialise() override {}
    void Shutdown() override {}

private:
    std::string TriggerProfileName() const override { return "EnableNotificationsTriggerCount"; }
    PopupType TriggeredPopup() const override { return PopupType::EnableNotifications; }
};

} // namespace vusk::game
