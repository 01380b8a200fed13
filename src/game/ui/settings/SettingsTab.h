#pragma once

#include "engine/scene/Component.h"

namespace vusk::Vorlan {
class SmartText;
class Transaction;
} // namespace vusk::Vorlan

namespace vusk::game {

/// The first tab of the settings: the version and the player's number, the sound, and buttons to the language, the
/// credits, the platform's games, help, the terms, the social pages and restoring purchases. Which of the buttons show
/// is the edition's choice. A restore that is still running when the popup closes is no longer listened to.
class SettingsTab final : public engine::Component {
public:
    static void Describe(engine::Type<SettingsTab>& type);

    void OnLanguage();
    void OnCredits();
    void OnPlayServices();
    void OnSupport();
    void OnFAQ();
    void OnTermsAndServices();
    void OnManage();
    void OnFacebook();
    /// The player's page of the social network.
    void OnFriends();
    void OnTwitter();
    void OnMore();
    void OnRestore();

    bool IsWaitingForRestore() const { return m_waitingForRestore; }

private:
    void OnEnable() override;
    void OnDestroy() override;

    void ShowVersion();
    void ShowPlayer();
    void ShowAllowedButtons();
    void PurchaseRestored(const std::shared_ptr<Vorlan::Transaction>& transaction);
    void RestoreFinished();
    void RestoreFailed(const std::string& error);
    void StopListeningToRestore();
    engine::Routine ThankForRestoring();

    engine::Ref<Vorlan::SmartText> m_versionText;
    engine::Ref<Vorlan::SmartText> m_vorlanIdText;
    engine::Ref<engine::Node> m_languageButtonContainer;
    engine::Ref<engine::Node> m_playServicesButtonContainer;
    engine::Ref<engine::Node> m_termsButtonContainer;
    engine::Ref<engine::Node> m_supportButtonContainer;
    engine::Ref<engine::Node> m_faqButtonContainer;
    engine::Ref<engine::Node> m_manageSubscriptionsButtonContainer;
    engine::Ref<engine::Node> m_restorePurchasesButtonContainer;
    engine::Ref<engine::Node> m_twitterButtonContainer;
    engine::Ref<engine::Node> m_facebookButtonContainer;
    engine::Ref<engine::Node> m_friendsButtonContainer;
    engine::Ref<engine::Node> m_moreGamesButtonContainer;

    bool m_showedThankYou = false;
    bool m_waitingForRestore = false;
};

} // namespace vusk::game
