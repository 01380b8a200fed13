/*
 * Fills one row of a leaderboard from an entry: rank, points, tier, name, emblem and faction. A
 * row shows either its spinner or its content; ShowSpinner switches to the first and Populate to
 * the second. Populate stops early for an entry without a rank, and otherwise passes the entry on
 * to the helpers for the tier flag, the emblem and the faction. For the player's own row, live
 * values from the managers take precedence over what the entry carries.
 * LocalLeaderboardEntryPopulator runs the same steps and then sets name, faction and crown again
 * from the player's present state.
 */
#include "game/events/views/LeaderboardEntryPopulator.h"

#include "base/Culture.h"
#include "engine/canvas/Image.h"
#include "engine/content/Type.h"
#include "game/app/App.h"
#include "game/app/format/NumberFormatter.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/economy/level/PlayerLevel.h"
#include "game/events/LeaderboardEntry.h"
#include "game/events/LeaderboardEventManager.h"
#include "game/events/TopEmployeeEvent.h"
#include "game/offers/SubscriptionManager.h"
#include "game/pvp/factions/FactionsManager.h"
#include "game/pvp/views/PVPPlayerNamePopulator.h"
#include "game/pvp/views/PlayerNames.h"
#include "game/rewards/chests/ChestDefinition.h"
#include "game/rewards/chests/ChestManager.h"
#include "game/rewards/chests/ChestVisualsDatabase.h"
#include "game/ui/localisation/LocalisationStrings.h"
#include "game/ui/widgets/UIExtensions.h"
#include "vorlan/localisation/Localisation.h"
#include "vorlan/ui/text/SmartText.h"

namespace vusk::game {

void LeaderboardEntryPopulator::Describe(engine::Type<LeaderboardEntryPopulator>& type) {
    type.Field("rankText", &LeaderboardEntryPopulator::m_rankText)
        .Field("nameText", &LeaderboardEntryPopulator::m_nameText)
        .Field("pointsText", &LeaderboardEntryPopulator::m_pointsText)
        .Field("pointsImage", &LeaderboardEntryPopulator::m_pointsImage)
        .Field("tierText", &LeaderboardEntryPopulator::m_tierText)
        .Field("careerBest", &LeaderboardEntryPopulator::m_careerBest)
        .Field("factionLogo", &LeaderboardEntryPopulator::m_factionLogo)
        .Field("spinner", &LeaderboardEntryPopulator::m_spinner)
        .Field("populated", &LeaderboardEntryPopulator::m_populated)
        .Field("crown", &LeaderboardEntryPopulator::m_crown)
        .Field("localMarker", &LeaderboardEntryPopulator::m_localMarker)
        .Field("tierFlag", &LeaderboardEntryPopulator::m_tierFlag)
        .Field("powerEmblem", &LeaderboardEntryPopulator::m_powerEmblem)
        .Field("factionFlag", &LeaderboardEntryPopulator::m_factionFlag)
        .Field("emblems", &LeaderboardEntryPopulator::m_emblems)
        .Field("factionLogos", &LeaderboardEntryPopulator::m_factionLogos)
        .Field("factionFlags", &LeaderboardEntryPopulator::m_factionFlags);
}

// Adds no fields of its own; content fills the local row through the names bound by the base
// class.
void LocalLeaderboardEntryPopulator::Describe(engine::Type<LocalLeaderboardEntryPopulator>& type) {
    type.Base<LeaderboardEntryPopulator>();
}

void LeaderboardEntryPopulator::ShowSpinner() {
    UIExtensions::SetVisible(m_spinner, true);
    UIExtensions::SetVisible(m_populated, false);
}

// Without a tier or a text nothing is written, and the text keeps what it had.
void LeaderboardEntryPopulator::PopulateTierText(const TopEmployeeTier* tier, Vorlan::SmartText* text,
                                                 bool showTierName) {
    if (!tier || !text) {
        return;
    }
    const std::string name = Vorlan::Localisation::Translate(LocalisationStrings::GetTournamentTierName(tier->ID));
    // The bottom tier is open-ended, so only its first rank is written: a MinRank of 501 gives
    // "#501+", with the tier's name in front if that is asked for.
    if (tier->IsBottom) {
        const std::string from = "#" + NumberFormatter::ToStringStandard(tier->MinRank) + "+";
        UIExtensions::SetText(text, showTierName ? name + " " + from : from);
    } else if (showTierName) {
        UIExtensions::SetText(text, Vorlan::Localisation::TranslateWithParameter("PVP_TIER_DESCRIPTION_ALT",
                                                                                 {name, tier->MinRank, tier->MaxRank}));
    } else {
        // The 0 stands where the other text takes the tier's name, so the two ranks are the second
        // and third parameters in both.
        UIExtensions::SetText(text, Vorlan::Localisation::TranslateWithParameter("PVP_TIER_DESCRIPTION",
                                                                                 {0, tier->MinRank, tier->MaxRank}));
    }
}

// Accepts null, which is treated like an entry without a rank.
void LeaderboardEntryPopulator::Populate(const LeaderboardEntry* entry) {
    UIExtensions::SetVisible(m_spinner, false);
    UIExtensions::SetVisible(m_populated, true);
    // A row is the player's own by either sign: the entry's local flag or the ID of the loaded
    // account. The null test comes first, as this line runs before the early return.
    const bool own = entry && (entry->IsLocalScore || entry->id == App::LoadedTessixID());
    UIExtensions::SetVisible(m_localMarker, own);
    // Ranks start at 1, so 0 or less means unranked. The return leaves the name, emblem, tier flag
    // and faction untouched; the local row still sets its name and faction after this.
    if (!entry || entry->rank <= 0) {
        UIExtensions::SetVisible(m_rankText, false);
        UIExtensions::SetVisible(m_pointsText, false);
        UIExtensions::SetVisible(m_pointsImage, false);
        UIExtensions::SetLocalisedText(m_tierText.Get(), "PVP_HUB_NORANK");
        UIExtensions::SetVisible(m_careerBest, false);
        UIExtensions::SetVisible(m_crown, false);
        return;
    }
    UIExtensions::SetVisible(m_rankText, true);
    // Numbers are written the way of the player's language, like the words beside them, whatever the device's own
    // settings: "19.968 Pkt." in German and "19,968 pts" in English.
    UIExtensions::SetText(m_rankText.Get(), "#" + NumberFormatter::ToStringStandard(entry->rank));
    UIExtensions::SetVisible(m_pointsText, true);
    UIExtensions::SetVisible(m_pointsImage, true);
    // The game's texts have no size tag, so the unit follows the points at their own size.
    UIExtensions::SetText(m_pointsText.Get(), NumberFormatter::ToStringStandard(entry->score) + " " +
                                                  Vorlan::Localisation::Translate("PVP_POINT_SHORT"));
    const auto tier = LeaderboardEventManagerUtilities::GetTierFromLeaderboardEntry(*entry);
    PopulateTierText(tier.get(), m_tierText.Get(), true);
    ShowTierFlag(*entry);
    const auto tournaments = ManagerCollection::Get<LeaderboardEventManager>();
    // A best of 0 means that there is none to beat, and it is also the value without the manager.
    // Lower ranks are better and a tie does not count: with a best of 40, rank 39 shows the marker
    // and rank 40 does not.
    const int best = tournaments ? tournaments->PreviousCareerBestRank() : 0;
    UIExtensions::SetVisible(m_careerBest, best > 0 && entry->rank < best);
    UIExtensions::SetVisible(m_crown, entry->IsSubscriber());
    // What another player typed is a name, never markup, and reads in capitals like every name on the boards.
    // The player's own row without a name on the server is still the player, and is called as the matchup calls
    // them, not as a stranger.
    PlayerNames::Show(m_nameText.Get(), !entry->alias.empty() ? Culture::Invariant().ToUpper(entry->alias)
                                        : own                 ? PlayerNames::OwnPvPName("NAME_MANAGER")
                                                              : Vorlan::Localisation::Translate("PVP_ANONYMOUS"));
    ShowEmblem(*entry);
    // The faction has three sources. The entry's own value is the start, the faction manager
    // replaces it for the loaded account, and the entry's nested data is asked only if the result
    // is still below 1.
    Faction faction = entry->faction;
    if (entry->id == App::LoadedTessixID()) {
        if (const auto factions = FactionsManager::Instance()) {
            faction = factions->GetFaction();
        }
    }
    if (static_cast<int>(faction) < 1 && entry->u) {
        faction = static_cast<Faction>(entry->u->fac);
    }
    ShowFaction(static_cast<int>(faction));
}

// The flag is the small picture of the chest that the entry's tier pays, so it follows from the
// reward and not from the tier's name.
void LeaderboardEntryPopulator::ShowTierFlag(const LeaderboardEntry& entry) {
    if (!m_tierFlag) {
        return;
    }
    // A row whose tier or chest cannot be found shows no flag rather than another tier's.
    const auto chests = ManagerCollection::Get<ChestManager>();
    const std::optional<std::string> chestId =
        LeaderboardEventManagerUtilities::GetRewardChestIdFromLeaderboardEntry(entry);
    const auto chest = chests && chestId && !chestId->empty() ? chests->GetChestDefinition(*chestId) : nullptr;
    UIExtensions::SetVisible(m_tierFlag, chest != nullptr);
    // A chest can only have come from the chest manager, so the manager is not tested again before
    // its visuals are used.
    if (chest) {
        m_tierFlag->SetSprite(chests->Visuals().GetSmallSpriteForChestType(chest->Type()));
    }
}

void LeaderboardEntryPopulator::ShowEmblem(const LeaderboardEntry& entry) {
    // The test for an empty list also protects the clamp below: its upper bound would be -1, under
    // the lower bound of 0, which std::clamp does not allow.
    if (!m_powerEmblem || m_emblems.empty()) {
        return;
    }
    // An entry without nested data counts as level 1. For the local score the level is worked out
    // afresh, since the entry may carry an older one.
    int level = entry.u ? entry.u->level : 1;
    if (entry.IsLocalScore) {
        if (const auto levels = ManagerCollection::Get<PlayerLevel>()) {
            level = levels->DetermineLevel();
        }
    }
    // Levels count from 1 and the pictures from 0. With five emblems, level 1 takes index 0, level
    // 7 stays at the last index 4, and level 0 is raised to index 0.
    const int index = std::clamp(level - 1, 0, static_cast<int>(m_emblems.size()) - 1);
    m_powerEmblem->SetSprite(m_emblems[static_cast<std::size_t>(index)]);
}

// The faction's number is the index into both picture lists, so their order must follow the enum's
// values. Each image is checked against its own list: with three logos and four flags, faction 3
// hides the logo and shows the flag.
void LeaderboardEntryPopulator::ShowFaction(int faction) {
    const auto show = [faction](engine::Image* image, const std::vector<engine::Asset<engine::Sprite>>& pictures) {
        if (!image) {
            return;
        }
        // The sign is tested before the cast, because a negative number would turn into a huge
        // unsigned index. An empty slot in the list also hides the image.
        const bool has = faction >= 0 && static_cast<std::size_t>(faction) < pictures.size() &&
                         pictures[static_cast<std::size_t>(faction)];
        UIExtensions::SetVisible(image, has);
        if (has) {
            image->SetSprite(pictures[static_cast<std::size_t>(faction)]);
        }
    };
    show(m_factionLogo.Get(), m_factionLogos);
    show(m_factionFlag.Get(), m_factionFlags);
}

// The base must run first, since it writes the name, faction and crown that are set again here.
// These steps also run after the base has returned early, so an unranked player still gets them.
void LocalLeaderboardEntryPopulator::Populate(const LeaderboardEntry* entry) {
    LeaderboardEntryPopulator::Populate(entry);
    if (auto* name = GetComponent<PVPPlayerNamePopulator>()) {
        name->RefreshName();
    }
    if (const auto factions = FactionsManager::Instance()) {
        ShowFaction(static_cast<int>(factions->GetFaction()));
    }
    // Asks the subscriptions directly instead of the entry, which also brings back the crown that
    // the base hides for an unranked player.
    UIExtensions::SetVisible(m_crown, SubscriptionManager::AnyAreActive());
}

} // namespace vusk::game
