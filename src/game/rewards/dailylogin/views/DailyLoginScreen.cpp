/*
 * Shows the current calendar as a row of day cells with a title line above. The screen copies the
 * day count, claim time and calendar row from the manager whenever one of its events is raised,
 * then fills every cell from those copies. Between events, each update refreshes only the cell of
 * the next day, the one whose look depends on the time. A tap travels from the cell to the screen
 * and on to the manager, and its result comes back as an event.
 */
#include "game/rewards/dailylogin/views/DailyLoginScreen.h"

#include "engine/canvas/Image.h"
#include "game/analytics/CTAAnalyticGenerator.h"
#include "game/app/format/TimeFormatter.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/app/time/ZVKTime.h"
#include "game/gameserver/OnlineServiceManager.h"
#include "game/rewards/chests/ChestManager.h"
#include "game/rewards/chests/ChestVisualsDatabase.h"
#include "game/rewards/chests/views/CollectionRarityPopulator.h"
#include "game/rewards/dailylogin/DailyLoginManager.h"
#include "game/ui/widgets/UIExtensions.h"
#include "vorlan/ui/text/SmartText.h"

#include <algorithm>

namespace vusk::game {

void DailyLoginItem::Describe(engine::Type<DailyLoginItem>& type) {
    type.Field("dayNumberText", &DailyLoginItem::m_dayNumberText)
        .Field("backgroundImage", &DailyLoginItem::m_backgroundImage)
        .Field("rewardImage", &DailyLoginItem::m_rewardImage)
        .Field("gemsText", &DailyLoginItem::m_gemsText)
        .Field("rarityPopulater", &DailyLoginItem::m_rarityPopulater)
        .Field("readyToClaimContainer", &DailyLoginItem::m_readyToClaimContainer)
        .Field("timerContainer", &DailyLoginItem::m_timerContainer)
        .Field("timerText", &DailyLoginItem::m_timerText)
        .Field("claimedContainer", &DailyLoginItem::m_claimedContainer)
        .Field("claimedImage", &DailyLoginItem::m_claimedImage)
        .Action("ClaimButtonPressed", &DailyLoginItem::ClaimButtonPressed);
}

// Both day and nextRewardIndex count from 0 across the whole cycle. In the second calendar with
// three days claimed, nextRewardIndex is 10: days 7 to 9 are claimed, 10 is next and 11 to 13 are
// still locked, and the first cell is titled day 8.
void DailyLoginItem::Populate(const std::string& rewardID, int day, int nextRewardIndex, double timeRemaining,
                              bool special) {
    if (!m_screen) {
        return;
    }
    const bool claimed = day < nextRewardIndex;
    UIExtensions::SetColor(m_dayNumberText.Get(), claimed ? m_screen->BackgroundRewardTitleClaimedTextColor()
                                                          : m_screen->BackgroundRewardTitleUnclaimedTextColor());
    UIExtensions::SetLocalisedText(m_dayNumberText.Get(), "DAILY_LOGIN_DAY", {day + 1});
    PopulateReward(rewardID, claimed, special);

    engine::Color background = m_screen->BackgroundRewardColorNormal();
    // Each branch sets all three containers, because the same cell passes from one state to
    // another and would otherwise keep parts of its old look.
    if (day == nextRewardIndex && timeRemaining <= 0) {
        UIExtensions::Hide(m_claimedContainer);
        UIExtensions::Hide(m_timerContainer);
        UIExtensions::Show(m_readyToClaimContainer);
        background = m_screen->BackgroundRewardColorReadyToClaim();
        // The screen fills this cell on every update while the day is due, so the flag limits the
        // impression to one per cell.
        if (!m_ctaImpressionSent) {
            m_ctaImpressionSent = true;
            CTAAnalyticGenerator::SendDailyLoginCollectEvent(CTAAnalyticGenerator::CountType::Impression);
        }
    } else if (day == nextRewardIndex) {
        UIExtensions::Hide(m_readyToClaimContainer);
        UIExtensions::Hide(m_claimedContainer);
        UIExtensions::Show(m_timerContainer);
        UIExtensions::SetLocalisedText(m_timerText.Get(), "DAILY_LOGIN_TIMER",
                                       {TimeFormatter::TimeToString(timeRemaining)});
        background = m_screen->BackgroundRewardColorTimer();
    } else if (claimed) {
        UIExtensions::Hide(m_timerContainer);
        UIExtensions::Hide(m_readyToClaimContainer);
        UIExtensions::Show(m_claimedContainer);
        background = m_screen->BackgroundRewardColorClaimed();
    } else {
        UIExtensions::Hide(m_timerContainer);
        UIExtensions::Hide(m_readyToClaimContainer);
        UIExtensions::Hide(m_claimedContainer);
    }
    m_isClaimed = claimed;
    // The big last day keeps its own golden frame.
    if (!special) {
        UIExtensions::SetColor(m_backgroundImage.Get(), background);
    }
}

namespace {

/// The gift box's pictures give way to the opened one once the day is claimed.
bool IsGiftBox(const engine::Asset<engine::Sprite>& sprite) {
    const auto chests = ManagerCollection::Get<ChestManager>();
    if (!sprite || !chests) {
        return false;
    }
    const auto& visuals = chests->Visuals();
    return sprite == visuals.GetClosedSpriteForChestType(ChestType::GiftBox) ||
           sprite == visuals.GetOpenSpriteForChestType(ChestType::GiftBox);
}

} // namespace

// The last cell hides what it holds behind a mystery title; the others show the chest's content
// and the icon that matches it. An unknown chest leaves the cell's reward as it was.
void DailyLoginItem::PopulateReward(const std::string& rewardID, bool claimed, bool special) {
    const auto chests = ManagerCollection::Get<ChestManager>();
    const auto row = chests ? chests->GetChestDefinition(rewardID) : nullptr;
    const auto picture = [&](const DailyLoginScreen::VisualIconMap& entry) {
        // Only gift boxes have an opened picture. Any other reward keeps its icon after the claim.
        UIExtensions::SetImage(m_rewardImage.Get(), claimed && IsGiftBox(entry.Image) ? m_claimedImage : entry.Image);
    };
    if (special) {
        UIExtensions::SetLocalisedText(m_gemsText.Get(), "DAILY_LOGIN_MYSTERY_CHEST");
        // Every entry in turn: the list's last picture is that of the mystery.
        for (const auto& entry : m_screen->RewardImageList()) {
            picture(entry);
        }
        return;
    }
    if (!m_rarityPopulater || !row) {
        return;
    }
    // Comes first, because the kind and rarity used to choose the icon are read back from the
    // populater.
    m_rarityPopulater->Populate(*row);
    m_rarityPopulater->SetMonsterTextColor(claimed ? m_screen->BackgroundRewardRewardClaimedColor()
                                                   : m_screen->BackgroundRewardRewardUnclaimedColor());
    const CollectableType kind = m_rarityPopulater->PopulatedType();
    const auto& icons = m_screen->RewardImageList();
    // Kinds ordered before Monster match by type alone; from Monster on, the rarity must match as
    // well. The first fitting entry wins, and with none the picture stays unchanged.
    const auto found = std::ranges::find_if(icons, [&](const DailyLoginScreen::VisualIconMap& entry) {
        return entry.Type == kind &&
               (kind < CollectableType::Monster || entry.Rarity == m_rarityPopulater->PopulatedRarity());
    });
    if (found != icons.end()) {
        picture(*found);
    }
}

// The conversion is sent for the tap itself, before it is known whether the claim goes through.
void DailyLoginItem::ClaimButtonPressed() {
    if (m_screen) {
        m_screen->ClaimButtonPressed();
    }
    CTAAnalyticGenerator::SendDailyLoginCollectEvent(CTAAnalyticGenerator::CountType::Conversion);
}

void DailyLoginScreen::VisualIconMap::Describe(engine::Type<VisualIconMap>& type) {
    type.Field("type", &VisualIconMap::Type)
        .Field("rarity", &VisualIconMap::Rarity)
        .Field("image", &VisualIconMap::Image);
}

// Several registered names differ from their members, such as "backgroundNormal" for m_normal, so
// look a field up by its string here.
void DailyLoginScreen::Describe(engine::Type<DailyLoginScreen>& type) {
    type.Field("titleTimerText", &DailyLoginScreen::m_titleTimerText)
        .Field("rewardImageList", &DailyLoginScreen::m_rewardImageList)
        .Field("items", &DailyLoginScreen::m_items)
        .Field("backgroundNormal", &DailyLoginScreen::m_normal)
        .Field("backgroundClaimed", &DailyLoginScreen::m_claimed)
        .Field("backgroundTimer", &DailyLoginScreen::m_timer)
        .Field("backgroundReady", &DailyLoginScreen::m_ready)
        .Field("titleClaimed", &DailyLoginScreen::m_titleClaimed)
        .Field("titleUnclaimed", &DailyLoginScreen::m_titleUnclaimed)
        .Field("rewardClaimed", &DailyLoginScreen::m_rewardClaimed)
        .Field("rewardUnclaimed", &DailyLoginScreen::m_rewardUnclaimed)
        .Action("ClaimButtonPressed", &DailyLoginScreen::ClaimButtonPressed);
}

// Subscribes, links the cells to the screen and then fills them. The order matters: a cell that
// has no screen yet ignores Populate.
void DailyLoginScreen::OnCreate() {
    m_manager = ManagerCollection::Get<DailyLoginManager>();
    if (m_manager) {
        // All three events lead to the same full refresh, so the handler also runs for a claim or
        // a new waiting time, not just for a new calendar.
        m_manager->OnNewCalendarStarted.Add(this, &DailyLoginScreen::NewDailyLoginCalendarStarted);
        m_manager->OnDailyLoginClaimed.Add(this, &DailyLoginScreen::NewDailyLoginCalendarStarted);
        m_manager->OnCalendarRefresh.Add(this, &DailyLoginScreen::NewDailyLoginCalendarStarted);
    }
    for (const auto& item : m_items) {
        if (item) {
            item->Initialize(*this);
        }
    }
    NewDailyLoginCalendarStarted();
}

// The manager's events hold handlers bound to this screen, so they are removed before it goes
// away.
void DailyLoginScreen::OnDestroy() {
    if (m_manager) {
        m_manager->OnNewCalendarStarted.RemoveAll(this);
        m_manager->OnDailyLoginClaimed.RemoveAll(this);
        m_manager->OnCalendarRefresh.RemoveAll(this);
    }
}

// Takes the copies that the screen draws from. During a claim the manager's day count moves on
// before the chest screen opens, but the cells keep the old day until OnDailyLoginClaimed is
// raised.
void DailyLoginScreen::NewDailyLoginCalendarStarted() {
    if (!m_manager) {
        return;
    }
    m_nextIndex = m_manager->NextRewardIndex();
    m_nextRewardTimeStamp = m_manager->NextRewardClaimTimeStamp();
    m_currentDefinition = m_manager->CurrentCalendarDefinition();
    Populate();
}

// Never negative, so an overdue day reads as 0 and counts as ready.
double DailyLoginScreen::Remaining() const {
    return std::max(0.0, m_nextRewardTimeStamp - ZVKTime::UtcNowTimestamp());
}

// Day numbers run on through the cycle: the calendar at index 2 starts at 14, which its first cell
// shows as day 15.
int DailyLoginScreen::FirstDay() const {
    return m_manager ? m_manager->CurrentDefinitionIndex() * DailyLoginManager::MAX_REWARD_DAYS : 0;
}

void DailyLoginScreen::Populate() {
    if (!m_currentDefinition) {
        return;
    }
    const auto& rewards = m_currentDefinition->Rewards();
    const double remaining = Remaining();
    const int first = FirstDay();
    // Stops at the shorter of the two lists, so spare cells or spare rewards are left out.
    for (std::size_t i = 0; i < m_items.size() && i < rewards.size(); ++i) {
        if (m_items[i]) {
            // The last cell on the screen gets the special look, whatever chest its day holds.
            m_items[i]->Populate(rewards[i], first + static_cast<int>(i), first + m_nextIndex, remaining,
                                 i + 1 == m_items.size());
        }
    }
}

// Keeps the countdown running and turns the next day's cell to ready the moment its wait reaches
// 0.
void DailyLoginScreen::OnUpdate() {
    if (!m_currentDefinition) {
        return;
    }
    const double remaining = Remaining();
    const auto& rewards = m_currentDefinition->Rewards();
    if (m_nextIndex < DailyLoginManager::MAX_REWARD_DAYS) {
        UIExtensions::SetLocalisedText(m_titleTimerText.Get(), "DAILY_LOGIN_MESSAGE");
        if (m_nextIndex < static_cast<int>(m_items.size()) && m_nextIndex < static_cast<int>(rewards.size()) &&
            m_items[m_nextIndex]) {
            const int day = FirstDay() + m_nextIndex;
            // Passing the same day twice makes the cell the next one to claim, so it takes the
            // ready or the timer look.
            m_items[m_nextIndex]->Populate(rewards[m_nextIndex], day, day, remaining,
                                           m_nextIndex + 1 == static_cast<int>(m_items.size()));
        }
        return;
    }
    // With the whole calendar claimed, the title shows the wait for the next one, or an offline
    // message, since only the server can start it.
    const auto online = ManagerCollection::Get<OnlineServiceManager>();
    if (!online || online->State() != OnlineServiceManager::OnlineState::Online) {
        UIExtensions::SetLocalisedText(m_titleTimerText.Get(), "DAILY_LOGIN_MESSAGE_OFFLINE");
    } else {
        UIExtensions::SetLocalisedText(m_titleTimerText.Get(), "DAILY_LOGIN_MESSAGE_REFRESH",
                                       {TimeFormatter::TimeToString(remaining)});
    }
}

void DailyLoginScreen::ClaimButtonPressed() {
    // A second tap while the claim runs finds the day no longer due.
    if (m_manager) {
        // Passing false keeps the time check in force, so a tap on a day that is not due does
        // nothing.
        m_manager->StartRoutine(m_manager->ClaimReward(false));
    }
}

} // namespace vusk::game
