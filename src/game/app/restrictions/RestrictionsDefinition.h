/*
 * Holds one row of feature switches and amounts for an edition, and names the table type that
 * stores such rows. RestrictionsManager picks a row by its string id and hands it out read-only.
 * With the defaults below every switch is off, so a feature has to be turned on by the row.
 */
#pragma once

#include "game/app/data/Database.h"

namespace vusk::game {

/// What one edition of the game may offer.
struct RestrictionsDefinition final : DatabaseDefinition {
    static void Describe(engine::Type<RestrictionsDefinition>& type);

    std::string ID() const override { return id; }

    std::string id;
    // Not sufficient by itself: RestrictionsManager also wants the device to report game services
    // before it calls them available.
    bool enableGooglePlayGames = false;
    bool enableIAP = false;
    bool enableSubscriptionIAPs = false;
    bool enableXPromo = false;
    bool enableExternalLinks = false;
    bool enableAllSocialNetworks = false;
    bool enableHashtag = false;
    bool enableIncentives = false;
    bool replaceIVIWithPremiumCurrency = false;
    bool enableLimitedTimeEventPopups = false;
    bool enableLimitedTimeEventInStore = false;
    bool enableLimitedTimeEventIcons = false;
    bool enableMusicWithLyrics = false;
    bool enablePSASystem = false;
    // Here an unset value is the loosest setting, while an unset switch above is the strictest.
    int gachaLimit = 0; ///< Chests a day, or 0 for any number.
    double additionalCurrencyMultiplier = 0;
    int startingPremiumCurrency = 0;
    bool showInboxTabUI = false;
    bool showSocialButtonsUI = false;
    bool showSelectLanguageButtonUI = false;
    bool showMoreGamesButtonUI = false;
    bool showTermsButtonUI = false;
    bool showSupportButtonUI = false;
    bool showPromoCodeButtonUI = false;
    bool useChineseSplashScreen = false;
    bool useChineseWordFilter = false;
    bool useChineseInboxMessages = false;
    bool useAlternatePrestigeAnimation = false;
};

using RestrictionsDatabase = SerializableDatabase<RestrictionsDefinition>;

} // namespace vusk::game
