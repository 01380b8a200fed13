/*
 * Lists the fields of a restrictions row for the engine's type description, pairing a text name
 * with the member that holds the value. It reads and checks no values itself.
 */
#include "game/app/restrictions/RestrictionsDefinition.h"

namespace vusk::game {

// The names are plain text that the compiler does not compare with the members. Renaming a member
// therefore leaves its text name as it was, and a new member stays out of the description until it
// gets a line here.
void RestrictionsDefinition::Describe(engine::Type<RestrictionsDefinition>& type) {
    using Row = RestrictionsDefinition;
    // Each Field call returns something the next can be chained on, so the whole list is one
    // statement. Two members of the same type could be swapped between names and still compile, so
    // keep each pair matched.
    type.Field("id", &Row::id)
        .Field("enableGooglePlayGames", &Row::enableGooglePlayGames)
        .Field("enableIAP", &Row::enableIAP)
        .Field("enableSubscriptionIAPs", &Row::enableSubscriptionIAPs)
        .Field("enableXPromo", &Row::enableXPromo)
        .Field("enableExternalLinks", &Row::enableExternalLinks)
        .Field("enableAllSocialNetworks", &Row::enableAllSocialNetworks)
        .Field("enableHashtag", &Row::enableHashtag)
        .Field("enableIncentives", &Row::enableIncentives)
        .Field("replaceIVIWithPremiumCurrency", &Row::replaceIVIWithPremiumCurrency)
        .Field("enableLimitedTimeEventPopups", &Row::enableLimitedTimeEventPopups)
        .Field("enableLimitedTimeEventInStore", &Row::enableLimitedTimeEventInStore)
        .Field("enableLimitedTimeEventIcons", &Row::enableLimitedTimeEventIcons)
        .Field("enableMusicWithLyrics", &Row::enableMusicWithLyrics)
        .Field("enablePSASystem", &Row::enablePSASystem)
        .Field("gachaLimit", &Row::gachaLimit)
        .Field("additionalCurrencyMultiplier", &Row::additionalCurrencyMultiplier)
        .Field("startingPremiumCurrency", &Row::startingPremiumCurrency)
        .Field("showInboxTabUI", &Row::showInboxTabUI)
        .Field("showSocialButtonsUI", &Row::showSocialButtonsUI)
        .Field("showSelectLanguageButtonUI", &Row::showSelectLanguageButtonUI)
        .Field("showMoreGamesButtonUI", &Row::showMoreGamesButtonUI)
        .Field("showTermsButtonUI", &Row::showTermsButtonUI)
        .Field("showSupportButtonUI", &Row::showSupportButtonUI)
        .Field("showPromoCodeButtonUI", &Row::showPromoCodeButtonUI)
        .Field("useChineseSplashScreen", &Row::useChineseSplashScreen)
        .Field("useChineseWordFilter", &Row::useChineseWordFilter)
        .Field("useChineseInboxMessages", &Row::useChineseInboxMessages)
        .Field("useAlternatePrestigeAnimation", &Row::useAlternatePrestigeAnimation);
}

} // namespace vusk::game
