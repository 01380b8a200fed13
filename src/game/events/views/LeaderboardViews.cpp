/*
 * Draws the leaderboard and prize screens for both the regular tournament and the special event. A
 * flag on the timer and on the tabs picks the manager through one helper, and the rest of the code
 * is shared. A leaderboard tab hands the manager's entries to the top-three views and to the list,
 * which pass them on one at a time to row views. List rows are pooled, so Populate is called again
 * and again on the same row with different entries, while the prize tab destroys its rows and
 * builds new ones at each refresh.
 */
#include "game/events/views/LeaderboardViews.h"

#include "base/Format.h"
#include "engine/canvas/Image.h"
#include "engine/scene/Instantiate.h"
#include "game/app/App.h"
#include "game/app/format/NumberFormatter.h"
#include "game/app/format/TimeFormatter.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/economy/level/PlayerLevel.h"
#include "game/events/LeaderboardEventManager.h"
#include "game/events/SpecialLeaderboardEventManager.h"
#include "game/offers/SubscriptionManager.h"
#include "game/pvp/factions/FactionsManager.h"
#include "game/pvp/views/PVPPlayerNamePopulator.h"
#include "game/rewards/chests/Chest.h"
#include "game/rewards/chests/ChestManager.h"
#include "game/rewards/chests/ChestVisualsDatabase.h"
#include "game/rewards/chests/views/ChestInfoPopup.h"
#include "game/ui/localisation/LocalisationStrings.h"
#include "game/ui/widgets/UIExtensions.h"
#include "vorlan/localisation/Localisation.h"
#include "vorlan/ui/text/SmartText.h"

#include <algorithm>
#include <cctype>

namespace vusk::game {

using namespace UIExtensions;
using Vorlan::Localisation;

namespace {

// The result can be null, and the callers check it before use.
const LeaderboardEventManagerBase* Manager(bool special) {
    if (special) {
        return ManagerCollection::Get<SpecialLeaderboardEventManager>().Get();
    }
    return ManagerCollection::Get<LeaderboardEventManager>().Get();
}

std::string Grouped(std::int64_t number) {
    return NumberFormatter::ToStringStandard(number);
}

std::string Upper(std::string text) {
    // The characters go through unsigned char because std::toupper is undefined for negative
    // values, which a plain char can hold for bytes above 127. Each byte is converted on its own.
    std::ranges::transform(text, text.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

/// The chest of a prize; the special event's prizes also go by their name without the suffix.
std::shared_ptr<Chest> PrizeChest(const std::string& id, bool special) {
    const auto chests = ManagerCollection::Get<ChestManager>();
    if (!chests || id.empty()) {
        return nullptr;
    }
    // The exact id wins, even for the special event. The name without its suffix is tried only
    // when the exact one has no definition, and an id of the regular tournament then yields no
    // chest.
    if (chests->GetChestDefinition(id)) {
        return chests->MakeChest(id);
    }
    const std::string stripped = StripRewardSuffix(id);
    return special && chests->GetChestDefinition(stripped) ? chests->MakeChest(stripped) : nullptr;
}

} // namespace

void LeaderboardEntryPopulator::Describe(engine::Type<LeaderboardEntryPopulator>& type) {
    type.Field("rankText", &LeaderboardEntryPopulator::m_rankText)
        .Field("nameText", &LeaderboardEntryPopulator::m_nameText)
        .Field("pointsText", &LeaderboardEntryPopulator::m_pointsText)
        .Field("pointsImage", &LeaderboardEntryPopulator::m_pointsImage)
        .Field("tierText", &LeaderboardEntryPopulator::m_tierText)
        .Field("tierFlag", &LeaderboardEntryPopulator::m_tierFlag)
        .Field("careerBest", &LeaderboardEntryPopulator::m_careerBest)
        .Field("factionLogo", &LeaderboardEntryPopulator::m_factionLogo)
        .Field("spinner", &LeaderboardEntryPopulator::m_spinner)
        .Field("populated", &LeaderboardEntryPopulator::m_populated)
        .Field("crown", &LeaderboardEntryPopulator::m_crown)
        .Field("factionLogos", &LeaderboardEntryPopulator::m_factionLogos);
}

std::string LeaderboardEntryPopulator::TierText(const TopEmployeeTier& tier, bool showTierName) {
    const std::string name = Localisation::Translate(LocalisationStrings::GetTournamentTierName(tier.ID));
    // The bottom tier is open-ended, so only its lowest rank is written and MaxRank is not read.
    if (tier.IsBottom) {
        return (showTierName ? name : "") + "#" + Grouped(tier.MinRank) + "+";
    }
    if (showTierName) {
        return Localisation::TranslateWithParameter("PVP_TIER_DESCRIPTION_ALT",
                                                    {name, Grouped(tier.MinRank), Grouped(tier.MaxRank)});
    }
    // The "0" fills the place that the tier's name has in the other text, so that the two ranks
    // are the second and third parameters in both.
    return Localisation::TranslateWithParameter("PVP_TIER_DESCRIPTION",
                                                {std::string("0"), Grouped(tier.MinRank), Grouped(tier.MaxRank)});
}

void LeaderboardEntryPopulator::PopulateTierText(const TopEmployeeTier* tier, Vorlan::SmartText* text,
                                                 bool showTierName) {
    if (tier && text) {
        text->SetText(TierText(*tier, showTierName));
    }
}

// Populate undoes this: it hides the spinner and shows the content again, even for a null entry.
void LeaderboardEntryPopulator::ShowSpinner() {
    Show(m_spinner);
    Hide(m_populated);
}

void LeaderboardEntryPopulator::Populate(const LeaderboardEntry* entry) {
    Hide(m_spinner);
    Show(m_populated);
    // Ranks start at 1, so a null entry and a rank of 0 or less both mean an unranked row. Such a
    // row hides its rank, points, best mark and crown and says so in the tier text. The name is
    // still written when there is an entry; a null entry leaves it as it was.
    if (!entry || entry->rank <= 0) {
        Hide(m_rankText);
        Hide(m_pointsText);
        Hide(m_pointsImage);
        if (m_tierText) {
            m_tierText->SetText(Localisation::Translate("PVP_HUB_NORANK"));
        }
        Hide(m_careerBest);
        Hide(m_crown);
        if (entry && m_nameText) {
            m_nameText->SetText(entry->alias.empty() ? Localisation::Translate("PVP_ANONYMOUS") : Upper(entry->alias));
        }
        return;
    }
    if (m_rankText) {
        // An earlier call for an unranked entry may have hidden this text on the same view, so
        // setting the text alone would not be enough. The points below need the same.
        Show(m_rankText);
        m_rankText->SetText("#" + Grouped(entry->rank));
    }
    if (m_pointsText) {
        Show(m_pointsText);
        // Names and scores come from other players: the row is plain text, never markup.
        m_pointsText->SetText(Grouped(entry->score) + " " + Localisation::Translate("PVP_POINT_SHORT"));
    }
    Show(m_pointsImage);
    const auto tier = LeaderboardEventManagerUtilities::GetTierFromLeaderboardEntry(*entry);
    PopulateTierText(tier.get(), m_tierText.Get(), true);
    if (m_tierFlag) {
        const auto chestId = LeaderboardEventManagerUtilities::GetRewardChestIdFromLeaderboardEntry(*entry);
        // The entry's own event decides whether the chest may also be found by its shortened name,
        // so the row needs no flag telling it which leaderboard it belongs to.
        const auto chest =
            chestId ? PrizeChest(*chestId, entry->EventID == SpecialLeaderboardEventManager::CurrentSpecialEventID())
                    : nullptr;
        const auto chests = ManagerCollection::Get<ChestManager>();
        SetVisible(m_tierFlag, chest && chests);
        if (chest && chests) {
            m_tierFlag->SetSprite(chests->Visuals().GetSmallSpriteForChestType(chest->Definition()->Type()));
        }
    }
    const auto tournaments = ManagerCollection::Get<LeaderboardEventManager>();
    // A lower rank is better and a tie does not count: with a previous best of 50, rank 49 shows
    // the mark and rank 50 does not. A previous best of 0 never shows it, since the rank is at
    // least 1 here.
    SetVisible(m_careerBest, tournaments && entry->rank < tournaments->PreviousCareerBestRank());
    SetVisible(m_crown, entry->IsSubscriber());
    if (m_nameText) {
        m_nameText->SetText(entry->alias.empty() ? Localisation::Translate("PVP_ANONYMOUS") : Upper(entry->alias));
    }
    Faction faction = entry->faction;
    // For the player's own entry the faction held by the game replaces the one sent with the
    // entry.
    if (entry->id == App::LoadedTessixID()) {
        if (const auto factions = FactionsManager::Instance()) {
            faction = factions->GetFaction();
        }
    }
    // A value below 1 counts as no faction, and the one in u is taken instead when u is set. This
    // also applies to the player's own entry after the replacement above.
    if (static_cast<int>(faction) < 1 && entry->u) {
        faction = static_cast<Faction>(entry->u->fac);
    }
    const auto index = static_cast<std::size_t>(faction);
    // A negative faction turns into a huge index here and fails the range check. An index past the
    // list and an empty slot also hide the logo, so a pooled row does not keep the logo of its
    // last entry.
    const bool hasLogo = m_factionLogo && index < m_factionLogos.size() && m_factionLogos[index];
    SetVisible(m_factionLogo, hasLogo);
    if (hasLogo) {
        m_factionLogo->SetSprite(m_factionLogos[index]);
    }
}

void LocalLeaderboardEntryPopulator::Describe(engine::Type<LocalLeaderboardEntryPopulator>& type) {
    type.Base<LeaderboardEntryPopulator>();
}

void LocalLeaderboardEntryPopulator::Populate(const LeaderboardEntry* entry) {
    // The base call has to come first: it writes the name, logo and crown from the entry, and the
    // steps below then replace them with the player's current ones. They also run when the base
    // stops early for an unranked entry, so the crown hidden there can appear again.
    LeaderboardEntryPopulator::Populate(entry);
    if (auto* name = GetComponent<PVPPlayerNamePopulator>()) {
        name->RefreshName();
    }
    // Without a factions manager the logo stays as the base call left it.
    if (const auto factions = FactionsManager::Instance(); factions && m_factionLogo) {
        const auto index = static_cast<std::size_t>(factions->GetFaction());
        const bool hasLogo = index < m_factionLogos.size() && m_factionLogos[index];
        SetVisible(m_factionLogo, hasLogo);
        if (hasLogo) {
            m_factionLogo->SetSprite(m_factionLogos[index]);
        }
    }
    SetVisible(m_crown, SubscriptionManager::AnyAreActive());
}

void TopThreeLeaderboardPopulator::Describe(engine::Type<TopThreeLeaderboardPopulator>& type) {
    type.Field("rows", &TopThreeLeaderboardPopulator::m_rows);
}

void TopThreeLeaderboardPopulator::Populate(const std::vector<std::shared_ptr<LeaderboardEntry>>& rows) {
    for (std::size_t k = 0; k < m_rows.size(); ++k) {
        if (!m_rows[k]) {
            continue;
        }
        // The view is chosen by position in the list, and the rank only decides whether it is
        // shown: an entry with rank 0 or 4 in the second place hides the second view. The entries
        // themselves must not be null.
        const bool shown = k < rows.size() && rows[k]->rank >= 1 && rows[k]->rank <= 3;
        SetVisible(m_rows[k], shown);
        if (shown) {
            m_rows[k]->Populate(rows[k].get());
        }
    }
}

void LeaderboardPopulator::Describe(engine::Type<LeaderboardPopulator>& type) {
    type.Field("template", &LeaderboardPopulator::m_template)
        .Field("localRow", &LeaderboardPopulator::m_localRow)
        .Field("topSpacer", &LeaderboardPopulator::m_topSpacer)
        .Field("bottomSpacer", &LeaderboardPopulator::m_bottomSpacer);
}

void LeaderboardPopulator::Populate(const std::vector<std::shared_ptr<LeaderboardEntry>>& rows) {
    // Without a template nothing is touched, not even the player's own row.
    if (!m_template) {
        return;
    }
    // The player's row is hidden first and shown again only if the loop meets an entry of the
    // player with rank 4 or more. It therefore stays hidden when the player is in the top three or
    // not on the board.
    Hide(m_localRow);
    Hide(m_template);
    std::size_t used = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const LeaderboardEntry& row = *rows[i];
        if (row.rank < 4) {
            continue;
        }
        LeaderboardEntryPopulator* view = nullptr;
        if (row.IsLocalScore || row.id == App::LoadedTessixID()) {
            view = m_localRow.Get();
            m_playerIndex = static_cast<int>(i);
        } else {
            // The pool only grows. Copies are handed out from the front at each call, so a board
            // of 20 pooled rows followed by one of 12 reuses the first 12 and hides the other 8
            // below.
            if (used == m_pool.size()) {
                auto& made = engine::Instantiate(*m_template, m_template->GetNode().Parent());
                made.GetNode().SetName("Row" + std::to_string(m_pool.size() + 1));
                m_pool.emplace_back(&made);
            }
            view = m_pool[used++].Get();
        }
        if (view) {
            Show(view);
            // The extra 1 leaves index 0 to the top spacer. After three skipped entries, the first
            // row has i = 3 and asks for sibling index 4.
            view->GetNode().SetSiblingIndex(static_cast<int>(i) + 1);
            view->Populate(&row);
        }
    }
    for (std::size_t i = used; i < m_pool.size(); ++i) {
        Hide(m_pool[i]);
    }
    if (m_topSpacer) {
        m_topSpacer->SetSiblingIndex(0);
    }
    // This comes after the rows are placed, because new copies and moved rows could otherwise end
    // up behind the spacer.
    if (m_bottomSpacer) {
        m_bottomSpacer->SetAsLastSibling();
    }
}

void PaydayTimerDisplay::Describe(engine::Type<PaydayTimerDisplay>& type) {
    type.Field("timerText", &PaydayTimerDisplay::m_timerText)
        .Field("useSpecialEvent", &PaydayTimerDisplay::m_useSpecialEvent);
}

void PaydayTimerDisplay::OnUpdate() {
    const LeaderboardEventManagerBase* manager = Manager(m_useSpecialEvent);
    // A missing manager and an event already over both count as 0 seconds left.
    const int remaining = std::max(0, manager ? manager->RemainingSecondsInCurrentEvent() : 0);
    // The text is rewritten only when the whole second changes, not at each update. The stored
    // value starts at -1, which the clamped time can never equal, so the first update writes the
    // text even at 0.
    if (remaining != m_lastSeconds && m_timerText) {
        m_lastSeconds = remaining;
        m_timerText->SetText(TimeFormatter::TimeToString(static_cast<double>(remaining), 0));
    }
}

void EventLeaderboardTab::Describe(engine::Type<EventLeaderboardTab>& type) {
    type.Base<PVPTabContent>()
        .Field("topThree", &EventLeaderboardTab::m_topThree)
        .Field("list", &EventLeaderboardTab::m_list)
        .Field("useSpecialEvent", &EventLeaderboardTab::m_useSpecialEvent);
}

void EventLeaderboardTab::RefreshTabContent() {
    const LeaderboardEventManagerBase* manager = Manager(m_useSpecialEvent);
    if (!manager) {
        return;
    }
    const auto rows = manager->LeaderboardEntries();
    if (m_topThree) {
        m_topThree->Populate(rows);
    }
    if (m_list) {
        m_list->Populate(rows);
    }
}

void EventLeaderboardTab::OnFocusingTab() {
    if (auto* manager = const_cast<LeaderboardEventManagerBase*>(Manager(m_useSpecialEvent))) {
        // The entries may finish loading while the tab is open, so it listens for that and also
        // refreshes at once with what is there already. Unfocusing removes the handler. The const
        // is cast away because the helper returns a read-only manager and subscribing changes it.
        manager->CurrentEventFullyLoaded.Add(this, &EventLeaderboardTab::RefreshTabContent);
    }
    RefreshTabContent();
}

void EventLeaderboardTab::OnUnFocusingTab() {
    if (auto* manager = const_cast<LeaderboardEventManagerBase*>(Manager(m_useSpecialEvent))) {
        manager->CurrentEventFullyLoaded.RemoveAll(this);
    }
}

void PrizeTierPopulator::Describe(engine::Type<PrizeTierPopulator>& type) {
    type.Field("tierName", &PrizeTierPopulator::m_tierName)
        .Field("tierRange", &PrizeTierPopulator::m_tierRange)
        .Field("tierIcon", &PrizeTierPopulator::m_tierIcon)
        .Field("currentMarker", &PrizeTierPopulator::m_currentMarker)
        .Action("OnChestPressed", &PrizeTierPopulator::OnChestPressed);
}

void PrizeTierPopulator::Populate(const std::shared_ptr<TopEmployeeTier>& tier, bool useSpecialEvent) {
    if (!tier) {
        return;
    }
    // The tier and the event flag are kept for OnChestPressed, which looks the chest up again
    // instead of storing it.
    m_tier = tier;
    m_useSpecialEvent = useSpecialEvent;
    if (m_tierName) {
        m_tierName->SetText(Localisation::Translate(LocalisationStrings::GetTournamentTierName(tier->ID)));
    }
    if (m_tierRange) {
        m_tierRange->SetText(LeaderboardEntryPopulator::TierText(*tier, false));
    }
    // A prize without a chest shows none.
    const auto chest = tier->Reward ? PrizeChest(tier->Reward->ChestReward, useSpecialEvent) : nullptr;
    const auto chests = ManagerCollection::Get<ChestManager>();
    SetVisible(m_tierIcon, chest && chests);
    if (chest && chests && m_tierIcon) {
        m_tierIcon->SetSprite(chests->Visuals().GetClosedSpriteForChestType(chest->Definition()->Type()));
    }
}

void PrizeTierPopulator::SetCurrentTier(bool current) {
    SetVisible(m_currentMarker, current);
}

void PrizeTierPopulator::OnChestPressed() {
    // Before the first Populate there is no tier, and a tier may have no prize or no known chest.
    // A press then does nothing.
    const auto chest = m_tier && m_tier->Reward ? PrizeChest(m_tier->Reward->ChestReward, m_useSpecialEvent) : nullptr;
    if (chest) {
        ChestInfoPopup::ShowPopup(*this, chest, ChestInfoDisplayType::InfoOnly, nullptr, nullptr, m_useSpecialEvent);
    }
}

void EventPrizeTab::Describe(engine::Type<EventPrizeTab>& type) {
    type.Base<PVPTabContent>()
        .Field("rowTemplate", &EventPrizeTab::m_rowTemplate)
        .Field("container", &EventPrizeTab::m_container)
        .Field("useSpecialEvent", &EventPrizeTab::m_useSpecialEvent);
}

void EventPrizeTab::RefreshTabContent() {
    const LeaderboardEventManagerBase* manager = Manager(m_useSpecialEvent);
    if (!manager || !m_rowTemplate || !m_container) {
        return;
    }
    // Old rows go before the event is checked, so the tab ends up empty when there is no current
    // event.
    for (auto& row : m_rows) {
        if (row) {
            row->Destroy();
        }
    }
    m_rows.clear();
    const auto& event = manager->CurrentEvent();
    if (!event) {
        return;
    }
    int partition = manager->UserScore().partition;
    if (m_useSpecialEvent) {
        if (const auto factions = FactionsManager::Instance()) {
            // In the special event the partition follows the player's faction rather than the
            // score. A faction of 0 is raised to 1, so a player without one sees partition 1.
            partition = std::max(1, static_cast<int>(factions->GetFaction()));
        }
    }
    auto found = event->GetPartition(partition);
    // An unknown partition falls back to the first one of the event; only an event with no
    // partitions leaves the tab empty.
    if (!found && !event->Partitions.empty()) {
        found = event->Partitions.front();
    }
    if (!found) {
        return;
    }
    // The rows are not activated one by one, so the template is active while it is copied and is
    // hidden again after the loop.
    m_rowTemplate->SetActive(true);
    // Without a rank the score's tier is not used, and -1 stands in for it so that no row is
    // marked as the player's.
    const int current = manager->UserScore().rank > 0 ? manager->UserScore().Tier : -1;
    for (const auto& tier : found->Tiers) {
        engine::Node& row = engine::Instantiate(*m_rowTemplate, m_container.Get());
        row.SetName("Tier" + std::to_string(tier->ID));
        if (auto* view = row.GetComponent<PrizeTierPopulator>()) {
            view->Populate(tier, m_useSpecialEvent);
            view->SetCurrentTier(tier->ID == current);
        }
        m_rows.emplace_back(&row);
    }
    m_rowTemplate->SetActive(false);
}

} // namespace vusk::game
