/*
 * Fills in the settings tab each time it is enabled and answers its buttons. OnEnable writes the
 * version and the player's number, then hides what this edition or device cannot offer. Most
 * buttons just open a popup or a web page. Restoring purchases takes longer: OnRestore subscribes
 * to the store and starts the restore, the store's events end the wait, and a successful finish
 * starts a routine that loads the thank-you popup. m_waitingForRestore spans the time between
 * subscribing and unsubscribing.
 */
#include "game/ui/settings/SettingsTab.h"

#include "engine/Engine.h"
#include "engine/Time.h"
#include "engine/content/Type.h"
#include "game/app/App.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/app/restrictions/RestrictionsManager.h"
#include "game/gameserver/OnlineServiceManager.h"
#include "game/gameserver/RemoteConfigManager.h"
#include "game/offers/SubscriptionManager.h"
#include "game/social/Links.h"
#include "game/social/SocialScreen.h"
#include "game/store/ThankYouPopup.h"
#include "game/ui/Popup.h"
#include "game/ui/SceneTransitionManager.h"
#include "game/ui/localisation/LocalisationStrings.h"
#include "game/ui/settings/PlayServicesMenu.h"
#include "game/ui/settings/SupportPage.h"
#include "game/ui/widgets/UIExtensions.h"
#include "platform/ISocialNetwork.h"
#include "vorlan/core/Parameters.h"
#include "vorlan/core/ZVKLog.h"
#include "vorlan/store/StoreManager.h"
#include "vorlan/ui/text/SmartText.h"

namespace vusk::game {
namespace {

using Vorlan::StoreManager;

// Without a scene manager the tap has no effect.
void Open(PopupType type) {
    if (const auto scenes = ManagerCollection::Get<SceneTransitionManager>()) {
        scenes->ShowPopup(type);
    }
}

// Gives 0 where there is no online service, so that the version line can still be written.
int ConfigVersion() {
    const auto online = ManagerCollection::Get<OnlineServiceManager>();
    return online ? online->GetRemoteConfigManager().ConfigVersion() : 0;
}

} // namespace

void SettingsTab::Describe(engine::Type<SettingsTab>& type) {
    type.Field("versionText", &SettingsTab::m_versionText)
        .Field("vorlanIdText", &SettingsTab::m_vorlanIdText)
        .Field("languageButtonContainer", &SettingsTab::m_languageButtonContainer)
        .Field("playServicesButtonContainer", &SettingsTab::m_playServicesButtonContainer)
        .Field("termsButtonContainer", &SettingsTab::m_termsButtonContainer)
        .Field("supportButtonContainer", &SettingsTab::m_supportButtonContainer)
        .Field("faqButtonContainer", &SettingsTab::m_faqButtonContainer)
        .Field("manageSubscriptionsButtonContainer", &SettingsTab::m_manageSubscriptionsButtonContainer)
        .Field("restorePurchasesButtonContainer", &SettingsTab::m_restorePurchasesButtonContainer)
        .Field("twitterButtonContainer", &SettingsTab::m_twitterButtonContainer)
        .Field("facebookButtonContainer", &SettingsTab::m_facebookButtonContainer)
        .Field("friendsButtonContainer", &SettingsTab::m_friendsButtonContainer)
        .Field("moreGamesButtonContainer", &SettingsTab::m_moreGamesButtonContainer)
        .Action("OnLanguage", &SettingsTab::OnLanguage)
        .Action("OnCredits", &SettingsTab::OnCredits)
        .Action("OnPlayServices", &SettingsTab::OnPlayServices)
        .Action("OnSupport", &SettingsTab::OnSupport)
        .Action("OnFAQ", &SettingsTab::OnFAQ)
        .Action("OnTermsAndServices", &SettingsTab::OnTermsAndServices)
        .Action("OnManage", &SettingsTab::OnManage)
        .Action("OnFacebook", &SettingsTab::OnFacebook)
        .Action("OnFriends", &SettingsTab::OnFriends)
        .Action("OnTwitter", &SettingsTab::OnTwitter)
        .Action("OnMore", &SettingsTab::OnMore)
        .Action("OnRestore", &SettingsTab::OnRestore);
}

// Everything is read afresh here and not again while the tab stays enabled, so a change of player
// or configuration shows at the next enabling. Clearing the flag lets each opening thank once
// more.
void SettingsTab::OnEnable() {
    ShowVersion();
    m_showedThankYou = false;
    ShowPlayer();
    ShowAllowedButtons();
}

void SettingsTab::ShowVersion() {
    // App version 1.4.0 with configuration 27 gives "1.4.0 (27)".
    const std::string version = Format("{0} ({1})", Vorlan::Parameters::Device().appVersion, ConfigVersion());
    UIExtensions::SetLocalisedText(m_versionText.Get(), LocalisationStrings::Version(), {version});
}

void SettingsTab::ShowPlayer() {
    // A number of 0 or below is no player to show, so the label is emptied, which also clears a
    // number left from before.
    const std::int64_t player = App::LoadedTessixID();
    UIExtensions::SetText(m_vorlanIdText.Get(), player > 0 ? std::to_string(player) : "");
}

// Without the restrictions manager the buttons stay as the content set them.
void SettingsTab::ShowAllowedButtons() {
    const auto manager = ManagerCollection::Get<RestrictionsManager>();
    if (!manager) {
        return;
    }
    const RestrictionsDefinition& edition = manager->Restrictions();
    // This only ever hides: an allowed container is left as it is, so one hidden at an earlier
    // enabling is not brought back here. The two SetVisible calls at the end work both ways.
    const auto hideUnless = [](const engine::Ref<engine::Node>& container, bool allowed) {
        if (!allowed) {
            UIExtensions::Hide(container);
        }
    };
    // A button whose feature cannot answer here is hidden too, rather than do nothing when tapped.
    const bool pages = Links::CanOpen();
    // Exists comes first, so that the instance is only asked for when there is one.
    const bool restores = StoreManager::Exists() && StoreManager::Instance()->CanRestorePurchases();
    hideUnless(m_languageButtonContainer, edition.showSelectLanguageButtonUI);
    hideUnless(m_playServicesButtonContainer,
               manager->IsGooglePlayGamesServicesAvailable() && PlayServicesMenu::HasAnythingToShow());
    hideUnless(m_facebookButtonContainer, edition.showSocialButtonsUI && pages);
    // The edition's switch is for the links to the game's own pages; the player's page of the network is there
    // wherever the device has the network.
    hideUnless(m_friendsButtonContainer, engine::FindService<platform::ISocialNetwork>() != nullptr);
    hideUnless(m_twitterButtonContainer, edition.showSocialButtonsUI && pages);
    hideUnless(m_termsButtonContainer, edition.showTermsButtonUI && pages);
    hideUnless(m_supportButtonContainer, edition.showSupportButtonUI && pages);
    hideUnless(m_faqButtonContainer, pages);
    hideUnless(m_moreGamesButtonContainer, edition.showMoreGamesButtonUI && pages);
    // The management page only helps someone who could have bought a subscription here.
    UIExtensions::SetVisible(m_manageSubscriptionsButtonContainer,
                             edition.enableSubscriptionIAPs && pages && SubscriptionManager::AreOffered());
    // Restoring needs a store that can do it, but no web pages, unlike the management button.
    UIExtensions::SetVisible(m_restorePurchasesButtonContainer, edition.enableSubscriptionIAPs && restores);
}

void SettingsTab::OnLanguage() {
    Open(PopupType::LanguageSelection);
}

void SettingsTab::OnCredits() {
    Open(PopupType::Credits);
}

void SettingsTab::OnPlayServices() {
    Open(PopupType::PlayServices);
}

// The support address carries the account's details, so without a signed-in user there is nothing
// to build it from and the tap does nothing. The running time is taken at the tap, on the unscaled
// clock.
void SettingsTab::OnSupport() {
    const auto online = ManagerCollection::Get<OnlineServiceManager>();
    const Vorlan::Tessix::User* user = online ? online->CurrentTessixUser() : nullptr;
    if (user) {
        Links::Open(Links::CustomerSupport() +
                    SupportQuery(*user, engine::Time::UnscaledNow(), Vorlan::Parameters::Device().advertisingId));
    }
}

void SettingsTab::OnFAQ() {
    Links::Open(Links::Page("/vusk/faq"));
}

void SettingsTab::OnTermsAndServices() {
    Links::Open(Links::Page("/vusk/terms"));
}

void SettingsTab::OnManage() {
    Links::Open(Links::Page("/vusk/manageplaysub"));
}

void SettingsTab::OnFacebook() {
    Links::Open(Links::Page("/vusk/facebook"));
}

// Opens through SocialScreen rather than Links, which is why its button does not depend on whether
// pages can open.
void SettingsTab::OnFriends() {
    SocialScreen::Open();
}

void SettingsTab::OnTwitter() {
    Links::Open(Links::Page("/vusk/twitter"));
}

void SettingsTab::OnMore() {
    Links::Open(Links::MoreGames());
}

void SettingsTab::OnRestore() {
    StoreManager& store = *StoreManager::Instance();
    // Two checks: the store may be busy with a restore begun elsewhere, or this tab may still be
    // waiting for its own. Going on in the second case would subscribe the handlers twice.
    if (store.IsRestoring() || m_waitingForRestore) {
        return;
    }
    m_waitingForRestore = true;
    // The handlers are added before the restore starts, so that an answer given during the call
    // itself is not missed.
    store.RestorePurchasesFinished.Add(this, &SettingsTab::RestoreFinished);
    store.PurchaseSucceeded.Add(this, &SettingsTab::PurchaseRestored);
    store.RestorePurchasesFailed.Add(this, &SettingsTab::RestoreFailed);
    store.RestorePurchases();
}

// Only logs. The wait goes on, since one restore may report several purchases; RestoreFinished or
// RestoreFailed ends it.
void SettingsTab::PurchaseRestored(const std::shared_ptr<Vorlan::Transaction>&) {
    Vorlan::ZVKLog::Info("Purchases succesfully restored.");
}

void SettingsTab::RestoreFinished() {
    // Listening ends before the popup loads, so a new restore can begin while the routine is still
    // waiting.
    StopListeningToRestore();
    StartRoutine(ThankForRestoring());
}

// The error is not shown; the tab simply becomes ready for another try.
void SettingsTab::RestoreFailed(const std::string&) {
    StopListeningToRestore();
}

// Undoes all that OnRestore set up, and must remove the same three subscriptions that it adds.
void SettingsTab::StopListeningToRestore() {
    m_waitingForRestore = false;
    // The flag is cleared even when the store no longer exists; only the removal of handlers needs
    // it.
    if (StoreManager::Exists()) {
        StoreManager& store = *StoreManager::Instance();
        store.RestorePurchasesFinished.RemoveAll(this);
        store.PurchaseSucceeded.RemoveAll(this);
        store.RestorePurchasesFailed.RemoveAll(this);
    }
}

// The store's events hold this tab as their target, so they must let go of it before it is gone.
void SettingsTab::OnDestroy() {
    StopListeningToRestore();
}

engine::Routine SettingsTab::ThankForRestoring() {
    const auto scenes = ManagerCollection::Get<SceneTransitionManager>();
    // Checked before loading, so that a later restore during the same opening does not load a
    // popup in vain.
    if (!scenes || m_showedThankYou) {
        co_return;
    }
    engine::Ref<Popup> loaded;
    co_await scenes->LoadPopupAysnc(PopupType::ThankYou, loaded);
    // Shown though a save notice that came up in the same frame may lie over it: the player sees it once that has
    // gone, and a second restore while the tab stays open thanks no more.
    if (auto* popup = dynamic_cast<ThankYouPopup*>(loaded.Get())) {
        popup->Initialise(nullptr, nullptr, false);
        m_showedThankYou = true;
    }
}

} // namespace vusk::game
