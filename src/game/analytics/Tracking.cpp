/*
 * Turns what happens in the game into analytics events. Initialise subscribes to the managers and
 * sends the opening funnel steps; after that, listeners and direct calls from the game each build
 * an event, fill it through TrackingHelper and send it, in many cases with the overall values
 * added last. Two paths differ: the end of a PvP raid is held in the run state until
 * FirePvpRaidScoreUpdated releases it, and funnel events go through SendFunnel, which compares
 * them with a stored position and lets a funnel only move forward. Counters that an event reports
 * are raised before the event reads them.
 */
#include "game/analytics/Tracking.h"

#include "base/Format.h"
#include "game/analytics/SessionTracking.h"
#include "game/analytics/TrackingHelper.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/collectables/characters/CharacterManager.h"
#include "game/collectables/characters/Defender.h"
#include "game/collectables/spellcards/SpellCardManager.h"
#include "game/collectables/traps/Trap.h"
#include "game/collectables/traps/TrapManager.h"
#include "game/dungeon/areas/GameAreaManager.h"
#include "game/economy/level/PlayerLevel.h"
#include "game/economy/prestige/PrestigeManager.h"
#include "game/events/LeaderboardEventManager.h"
#include "game/events/PVEEventRaidManager.h"
#include "game/offers/MonthlyCardManager.h"
#include "game/offers/advertising/AdvertisingManager.h"
#include "game/pvp/PVPAttackRaidManager.h"
#include "game/pvp/PowerLevel.h"
#include "game/pvp/factions/FactionsManager.h"
#include "game/pvp/factions/SchoolRankManager.h"
#include "game/raids/AuditManager.h"
#include "game/raids/PVPRaid.h"
#include "game/raids/PvPRaidSetup.h"
#include "game/raids/RaidManager.h"
#include "game/raids/Raider.h"
#include "game/raids/RaidingParty.h"
#include "game/rewards/presents/PresentManager.h"
#include "game/spells/SpellDefinition.h"
#include "vorlan/analytics/Analytics.h"
#include "vorlan/core/Parameters.h"
#include "vorlan/core/ZVKLog.h"
#include "vorlan/store/StoreProduct.h"
#include "vorlan/store/Transaction.h"

#include "game/analytics/CrashlyticsCustomExceptionLogging.h"

#include <typeinfo>

namespace vusk::game {

using Vorlan::AnalyticEvent;
using Vorlan::Analytics;
using Vorlan::ZVKLog;
using OverallValue = TrackingStorage::OverallValue;
using FunnelType = FunnelData::FunnelType;

namespace {

/// What the tracking keeps for one run, whichever manager holds it.
struct RunState {
    // Set by the first Initialise, so that a further call neither sends the user info again nor
    // adds the listeners twice.
    bool initialized = false;
    /// The end of the last attack, which waits for its score.
    std::optional<AnalyticEvent> cachedPvpRaidEvent;
};

RunState& Run() {
    return engine::Global<RunState>();
}

// Gives null for a null raid as well as for another kind of raid, so callers can test the result
// once and skip the attack's own fields.
const PVPRaid* AsAttack(const Raid* raid) {
    return dynamic_cast<const PVPRaid*>(raid);
}

std::string_view StartMode(const Raid& raid) {
    // The combined case has to be tested first: a raid with both flags would otherwise be reported
    // as plain PvP.
    if (raid.IsPvP() && raid.IsPvE()) {
        return "RozoruRadi";
    }
    return raid.IsPvP() ? "PvP" : "AI";
}

/// The defender's state in a raid: 0 not owned, 2 a living raider of its kind, 3 only a dead one, else 1.
int MonsterState(const Defender& defender, const Raid& raid) {
    if (!defender.IsOwned()) {
        return 0;
    }
    const auto sameKind = [&](const std::shared_ptr<Raider>& raider) {
        // Kinds are matched by the address of the definition, so this relies on defenders and
        // raiders of one kind sharing the same definition object.
        return raider && &raider->Definition() == &defender.Definition();
    };
    if (const auto& party = raid.Party()) {
        // The living are searched before the dead: a party with one living and one dead raider of
        // the kind gives 2, not 3. An owned defender gives 1 when the raid has no party.
        if (std::ranges::any_of(party->AliveRaiders(), sameKind)) {
            return 2;
        }
        if (std::ranges::any_of(party->DeadRaiders(), sameKind)) {
            return 3;
        }
    }
    return 1;
}

void SendWithOveralls(AnalyticEvent& event) {
    // Added at the moment of sending, so an event that was held back gets the overall values of
    // when it leaves, not of when it was built.
    TrackingHelper::AddOveralls(event);
    event.Send();
}

} // namespace

void Tracking::Describe(engine::Type<Tracking>& type) {
    type.Field("funnelData", &Tracking::m_funnelData);
}

void Tracking::OnCreate() {
    // A second instance removes its own node and returns before it claims anything. Its
    // m_isInstance stays unset, so its OnDestroy leaves the held instance alone.
    if (Exists() && Instance().Get() != this) {
        GetNode().Destroy();
        return;
    }
    Vorlan::detail::HeldInstance<Tracking>() = this;
    m_isInstance = true;
}

void Tracking::OnDestroy() {
    // Clears the shared pointer only if this object claimed it and is still the one held; a
    // duplicate going away must not drop the real one.
    if (m_isInstance && Vorlan::detail::HeldInstance<Tracking>().Get() == this) {
        Vorlan::detail::HeldInstance<Tracking>() = nullptr;
    }
}

void Tracking::Initialise() {
    // The exchange sets the flag and returns its old value in one step, so the first call passes
    // and later ones stop here.
    if (std::exchange(Run().initialized, true)) {
        return;
    }
    AnalyticEvent userInfo = Analytics::UserInfoEvent();
    TrackingHelper::AddUserId(userInfo);
    userInfo.AddString("publisherID", Vorlan::Parameters::Device().udid);
    TrackingHelper::AddAdvertisingID(userInfo);
    userInfo.Send();

    // A manager that is not there is skipped and the others still get their listeners. Each
    // subscription made here needs its counterpart in Shutdown.
    if (const auto raids = ManagerCollection::Get<RaidManager>()) {
        raids->OnRaidStarted.Add(this, &Tracking::RaidStart);
        raids->OnRaidEnded.Add(this, &Tracking::RaidEnd);
    }
    if (const auto prestige = ManagerCollection::Get<PrestigeManager>()) {
        prestige->OnPrestigeDataPass.Add(this, &Tracking::Prestige);
    }
    if (const auto adverts = ManagerCollection::Get<AdvertisingManager>()) {
        adverts->OnPostVideoCompleted.Add(this, &Tracking::IVICompleted);
    }
    if (const auto areas = ManagerCollection::Get<GameAreaManager>()) {
        areas->OnGameAreaUpdated.Add(this, &Tracking::OnAreaUnlocked);
    }
    if (const auto level = ManagerCollection::Get<PlayerLevel>()) {
        level->XpAdded.Add(this, &Tracking::HandleXpAdded);
    }
    SendInitialFunnelEvents();
}

// Removes by owner whatever Initialise added. A listener left behind would keep pointing at this
// object after it is gone, so a new subscription there needs a removal here.
void Tracking::Shutdown() {
    if (const auto raids = ManagerCollection::Get<RaidManager>()) {
        raids->OnRaidStarted.RemoveAll(this);
        raids->OnRaidEnded.RemoveAll(this);
    }
    if (const auto prestige = ManagerCollection::Get<PrestigeManager>()) {
        prestige->OnPrestigeDataPass.RemoveAll(this);
    }
    if (const auto adverts = ManagerCollection::Get<AdvertisingManager>()) {
        adverts->OnPostVideoCompleted.RemoveAll(this);
    }
    if (const auto areas = ManagerCollection::Get<GameAreaManager>()) {
        areas->OnGameAreaUpdated.RemoveAll(this);
    }
    if (const auto level = ManagerCollection::Get<PlayerLevel>()) {
        level->XpAdded.RemoveAll(this);
    }
}

// Raids.

void Tracking::RaidStart(Raid& raid) {
    AnalyticEvent event("LevelStart");
    TrackingHelper::AddRaidType(event, raid);
    // Raised before LevelIndex is read below, so the index includes the raid that is starting.
    // RaidEnd reads it without raising it, which lets the start and the end of one raid carry the
    // same index.
    TrackingHelper::IncrementOvRaidStartsThisEnvironment(raid);
    event.AddInt("WorldIndex", raid.EnvironmentIndex())
        .AddInt("LevelIndex", TrackingHelper::GetOvRaidStartsThisEnvironment(raid))
        .AddInt("EnemyPower", GetOpponentPowerLevel(&raid))
        .AddInt("PlayerPower", GetPlayerPowerLevel(&raid))
        .AddString("Mode", StartMode(raid));
    // The faction fields belong to attacks alone. An attack without a setup still sends them, with
    // the name for Faction::Null as the enemy's.
    if (AsAttack(&raid)) {
        event.AddString("EnemyPvPFaction", GetOpponentFaction(&raid))
            .AddString("FirstPlaceFaction", GetFactionAtRank(1))
            .AddString("SecondPlaceFaction", GetFactionAtRank(2))
            .AddString("ThirdPlaceFaction", GetFactionAtRank(3));
    }
    SendWithOveralls(event);
}

void Tracking::RaidEnd(Raid& raid) {
    AnalyticEvent event("LevelEnd");
    TrackingHelper::AddRaidType(event, raid);
    TrackingHelper::IncrementCounter(raid.IsPvP() ? OverallValue::LevelEnds : OverallValue::LevelStarts);
    event.AddInt("WorldIndex", raid.EnvironmentIndex())
        .AddInt("LevelIndex", TrackingHelper::GetOvRaidStartsThisEnvironment(raid))
        .AddString("PVPRaid", raid.IsPvP() ? "true" : "false");
    if (raid.IsPvP()) {
        // Builds a list of id:state pairs separated by commas. Two defenders with the ids a and b,
        // the first with a living raider of its kind and the second not owned, give "a:2,b:0".
        // Without a CharacterManager the field is sent empty.
        std::string states;
        if (const auto characters = ManagerCollection::Get<CharacterManager>()) {
            for (const auto& defender : characters->Defenders()) {
                states += Format("{0}{1}:{2}", states.empty() ? "" : ",", defender->Definition().ID(),
                                 MonsterState(*defender, raid));
            }
        }
        event.AddString("MonsterState", states);
    }
    // Levels are read from the setup, so an attack without one is sent without this whole group of
    // fields, including the ranked factions.
    if (const PVPRaid* attack = AsAttack(&raid); attack && attack->RaidSetup()) {
        const auto factions = FactionsManager::Instance();
        event.AddInt("EnemyLevel", attack->RaidSetup()->OpponentLevel)
            .AddInt("PlayerLevel", attack->RaidSetup()->AttackerLevel)
            .AddString("EnemyPvpFaction",
                       TrackingHelper::GetFactionNames(factions ? factions->GetRaidFaction() : Faction::Null))
            .AddString("FirstPlaceFaction", GetFactionAtRank(1))
            .AddString("SecondPlaceFaction", GetFactionAtRank(2))
            .AddString("ThirdPlaceFaction", GetFactionAtRank(3));
    }
    // The codes depend on the kind of raid. For PvP, 1 is victorious, 0 is not and 2 is a forfeit,
    // which is tested first and wins over the other two. Otherwise 0 is victorious, 1 is not and 2
    // is a conflict. Compare results only together with the PVPRaid field.
    int result = 0;
    if (raid.IsPvP()) {
        const auto attacks = PVPAttackRaidManager::Instance();
        result = attacks && attacks->DidForfeit() ? 2 : (raid.IsVictorious() ? 1 : 0);
    } else {
        result = raid.WinCondition() == Raid::WinState::Conflict ? 2 : (raid.IsVictorious() ? 0 : 1);
    }
    event.AddInt("EnemyPower", GetOpponentPowerLevel(&raid))
        .AddInt("PlayerPower", GetPlayerPowerLevel(&raid))
        .AddInt("Score", raid.RoomIndexReached())
        .AddInt("Looters", raid.PlayersRemainingAlive())
        .AddInt("Time", static_cast<int>(raid.TimeElapsed()))
        .AddInt("Moves", raid.RaidingPartyHits())
        .AddInt("Result", result);
    if (raid.IsPvP()) {
        // Its score is not known yet: it goes once the leaderboard has heard of the attack.
        Run().cachedPvpRaidEvent = std::move(event);
        // The event has been moved into the run state, so it must not be touched or sent below.
        // There is one slot: a later PvP end replaces an event that is still waiting.
        return;
    }
    SendWithOveralls(event);
}

void Tracking::FirePvpRaidScoreUpdated() {
    // The slot is emptied before sending, so a second call for the same attack finds nothing and
    // sends nothing. It is equally harmless to call when no attack is waiting.
    if (std::optional<AnalyticEvent> pending = std::exchange(Run().cachedPvpRaidEvent, std::nullopt)) {
        SendWithOveralls(*pending);
    }
}

int Tracking::GetOpponentPowerLevel(const Raid* raid) {
    // An attack reads the power stored in its setup. A null raid, another kind of raid or an
    // attack without a setup falls through to the level offset of the AuditManager, or to 0 if
    // there is none.
    if (const PVPRaid* attack = AsAttack(raid); attack && attack->RaidSetup()) {
        return attack->RaidSetup()->OpponentPowerLevel;
    }
    const auto audits = ManagerCollection::Get<AuditManager>();
    return audits ? audits->GetRaidLeveloffset() : 0;
}

int Tracking::GetPlayerPowerLevel(const Raid* raid) {
    if (const PVPRaid* attack = AsAttack(raid); attack && attack->RaidSetup()) {
        return attack->RaidSetup()->AttackerPowerLevel;
    }
    // A raid that has no location in the dungeon has no defence to measure.
    const int location = raid ? raid->EnvironmentIndex() : 0;
    // A null raid counts as location 0 and is still measured; a negative location returns 0
    // without asking PowerLevel. The calculated power loses its fraction in the cast.
    if (location < 0) {
        return 0;
    }
    return static_cast<int>(
        PowerLevel::CalculateForLocation(DefenseSetupType::OwnAuditDefense, location, Character::Side::Defense));
}

const char* Tracking::GetOpponentFaction(const Raid* raid) {
    const PVPRaid* attack = AsAttack(raid);
    // A missing attack or setup is passed on as Faction::Null, so the text in the event is
    // whatever name the helper has for it.
    return TrackingHelper::GetFactionNames(attack && attack->RaidSetup() ? attack->RaidSetup()->OpponentFaction
                                                                         : Faction::Null);
}

std::string Tracking::GetFactionAtRank(int place) {
    // Places count from 1, as the callers ask for 1 to 3. Without a SchoolRankManager the result
    // is an empty string, and callers send the field all the same.
    const auto ranks = SchoolRankManager::Instance();
    return ranks ? TrackingHelper::GetFactionNames(ranks->GetFactionAtRank(place)) : "";
}

// Listeners.

void Tracking::Prestige() {
    // The raid starts per environment begin again, and with them the LevelIndex that RaidStart and
    // RaidEnd send.
    TrackingHelper::ResetOvRaidStartsAllEnvironments();
}

void Tracking::IVICompleted() {
    AnalyticEvent event("IVICompleted");
    SendWithOveralls(event);
}

void Tracking::HandleXpAdded(PlayerLevel& playerLevel) {
    // Called for each gain of experience, not just for a new level. TrackProgress is what filters
    // out a level that was already reported.
    TrackProgress(ProgressionType::PlayerLevel, {}, playerLevel.DetermineLevel());
}

void Tracking::OnAreaUnlocked(const IGameAreaState& area) {
    // An update can also concern an area that is not available yet; that is no unlock. Repeated
    // updates for an available area do no harm, because SendFunnel drops a step that the funnel
    // has already reached.
    if (!area.IsAvailable()) {
        return;
    }
    if (area.GameArea() == GameAreas::IVIWheel) {
        SendButtonActionEvent(FunnelType::IVI, Button::AbleToAccessButton);
    } else if (area.GameArea() == GameAreas::IAPStore) {
        SendButtonActionEvent(FunnelType::Monetization, Button::AbleToAccessButton);
    }
}

// What the game reports.

void Tracking::TrackProgress(ProgressionType type, std::string_view progressId, int value) {
    // A standard exception is reported and logged here instead of reaching the caller, so a
    // failure in tracking does not interrupt the game action that made the progress.
    try {
        if (TrackingHelper::IsRepeatProgressEventAndThisMatters(type, value)) {
            return;
        }
        AnalyticEvent event("Progress");
        event.AddString("ProgressionType", ToString(type))
            .AddString("ProgressionSubType", TrackingHelper::GetValidProgressSubType(type, progressId))
            .AddString("ProgressAchieved", std::to_string(value));
        SendWithOveralls(event);
        // Stored after sending: if building or sending the event throws, the step is not marked as
        // reported and the next call can try it again.
        TrackingHelper::StoreProgressEvent(type, value);
    } catch (const std::exception& exception) {
        CrashlyticsCustomExceptionLogging::Report(
            Format("TrackProgressException ({0})", engine::ShortTypeName(typeid(exception))), exception);
        ZVKLog::Exception(exception);
    }
}

void Tracking::TrackPurchaseAnalytics(const Vorlan::Transaction& transaction, std::string_view details,
                                      std::string_view lteId, std::string_view pricingType,
                                      const std::optional<std::string>& subscriptionType) {
    // Without its product a transaction has neither price nor category to report, so nothing is
    // sent or counted.
    if (!transaction.Product()) {
        return;
    }
    // The services read only the texts of the store's record.
    OrderedMap<std::string, std::string> transactionData;
    for (const auto& [name, value] : transaction.ToDictionary()) {
        // Entries whose value is not a text are left out. Should a name occur twice, the later
        // text replaces the earlier one.
        if (const auto text = value.AsString()) {
            transactionData.insert_or_assign(name, std::string(*text));
        }
    }
    const std::string& id = transaction.TransactionId();
    // An empty id is passed on as no id at all, so the event can tell a missing identifier from a
    // real one.
    TrackPurchaseAnalytics(*transaction.Product(), transaction.ProductIdentifier(),
                           id.empty() ? std::nullopt : std::optional(id), transaction.Receipt(), details, lteId,
                           pricingType, subscriptionType, transactionData);
}

void Tracking::TrackPurchaseAnalytics(const Vorlan::StoreProduct& product, std::string_view productIdentifier,
                                      const std::optional<std::string>& transactionIdentifier, std::string_view receipt,
                                      std::string_view details, std::string_view lteId, std::string_view pricingType,
                                      const std::optional<std::string>& subscriptionType,
                                      const OrderedMap<std::string, std::string>& transactionData) {
    // The price of the way it was bought; failing that, of the way in use, then of the default one.
    const Vorlan::IPurchaseInformation* pricing = nullptr;
    // Looks for the entry under which this purchase was made, since one product can be sold under
    // several identifiers, each with its own price.
    const auto bought = std::ranges::find_if(product.ProductPurchasing(), [&](const Vorlan::Purchasing& entry) {
        return entry.ProductIdentifier() == productIdentifier;
    });
    if (bought != product.ProductPurchasing().end()) {
        pricing = bought->Pricing.get();
    }
    // Each fallback is tried only while no price has been found. That covers an identifier with no
    // entry as well as an entry that carries no pricing.
    if (!pricing && product.PurchaseInformation()) {
        pricing = product.PurchaseInformation()->Pricing.get();
    }
    if (!pricing && product.DefaultPurchaseInformation()) {
        pricing = product.DefaultPurchaseInformation()->Pricing.get();
    }
    // Stops before the counters below, so a purchase without a price changes neither the number of
    // purchases nor the amount spent.
    if (!pricing) {
        ZVKLog::Error("No pricing was available for product: {0}", product.Identifier);
        return;
    }
    Vorlan::ProductPurchase purchase;
    purchase.productId = std::string(productIdentifier);
    purchase.category = product.Category;
    purchase.price = static_cast<float>(pricing->GetPrice().ToDouble());
    purchase.localisedPrice = pricing->GetLocalisedPrice();
    purchase.currencyCode = pricing->GetCurrencyCode();
    purchase.transactionIdentifier = transactionIdentifier;
    purchase.receipt = std::string(receipt);
    purchase.lteId = std::string(lteId);
    purchase.pricingType = std::string(pricingType);
    purchase.subscriptionType = subscriptionType;
    purchase.purchaseDetails = std::string(details);
    purchase.transactionData = transactionData;

    // The totals are raised and flushed before the event is built. They therefore include this
    // purchase when the overalls are added, and they stay stored even if Analytics returns no
    // event for it.
    TrackingHelper::IncrementPurchaseCount();
    TrackingHelper::IncrementPurchaseAmount(purchase.price);
    TrackingHelper::SetPurchaseCurrency(purchase.currencyCode);
    TrackingStorage::Flush();
    if (std::optional<AnalyticEvent> event = Analytics::ProductPurchasedEvent(purchase)) {
        TrackingHelper::AddPlayTime(*event);
        SendWithOveralls(*event);
    }
}

void Tracking::TrackUserGroupAnalytics() {
    AnalyticEvent event("User Group");
    // Sends a flag, not the number: 12 remaining rewards give 1, and none give 0.
    event.AddInt("isMonthly", MonthlyGemCardManager::DailyRewardsRemaining() > 0 ? 1 : 0);
    SendWithOveralls(event);
}

void Tracking::TrackSubscriptionCancellationpAnalytics() {
    AnalyticEvent event("Subscription Cancellation");
    SendWithOveralls(event);
}

void Tracking::TrackReviveAnalytics(const Defender& defender, std::string_view cause) {
    // Read once, so that RemainingTime and the choice of the cost below agree even though the time
    // keeps running.
    const int remaining = defender.DetermineTimeToRevive();
    AnalyticEvent event("Revive");
    event.AddInt("RemainingTime", remaining)
        .AddInt("MaxTime", defender.Definition().ReviveTime())
        .AddString("MonsterID", defender.Definition().ID())
        .AddInt("MonsterLevel", defender.Level())
        .AddString("Screen", cause)
        .AddInt("Cost", remaining < 1 ? defender.DetermineMaxReviveCost() : defender.DetermineCostToReviveNow());
    SendWithOveralls(event);
}

void Tracking::TrackRechargeTrapAnalytics(const Trap& trap, std::string_view cause) {
    // As with a revive, the remaining time also picks the cost: from 1 second up it is the current
    // recharge price, below that the maximum price. At 0 seconds the event thus carries the full
    // price. A trap without a definition sends an empty id.
    const int remaining = trap.CalculateRemainingSecondsToFullyRecharge();
    AnalyticEvent event("RechargeTrap");
    event.AddInt("RemainingTime", remaining)
        .AddInt("MaxTime", trap.CalculateMaxSecondsToFullyRecharge())
        .AddString("TrapID", trap.Definition() ? trap.Definition()->ID() : "")
        .AddInt("TrapLevel", trap.Level())
        .AddString("Screen", cause)
        .AddInt("Cost", remaining < 1 ? trap.CalculateMaxRechargePrice() : trap.CalculateTotalRechargePrice());
    SendWithOveralls(event);
}

void Tracking::TrackCourierChoice(const std::array<std::shared_ptr<const SpellDefinition>, 2>& choices, int selection) {
    std::string digits;
    if (const auto presents = ManagerCollection::Get<PresentManager>()) {
        // Writes one digit per present, in the order of the database: 0 not offered, 1 offered but
        // not chosen, 2 chosen. With four presents, the second and fourth offered and selection 1,
        // the result is "0,1,0,2". A selection that is neither 0 nor 1 leaves both offers at 1.
        for (const auto& definition : presents->GetPresentDatabase()) {
            int digit = 0;
            // Stops at the first match, so if both offers were the same spell, the first one alone
            // would decide the digit.
            for (int offered = 0; offered < 2 && digit == 0; ++offered) {
                if (choices[offered] && choices[offered]->ID() == definition->IVISpellID()) {
                    digit = selection == offered ? 2 : 1;
                }
            }
            digits += (digits.empty() ? "" : ",") + std::to_string(digit);
        }
    }
    SendChoice("CourierChoice", "", digits);
}

void Tracking::TrackFactionChoice() {
    const auto factions = FactionsManager::Instance();
    const auto ranks = SchoolRankManager::Instance();
    const auto name = [&](Recruitment state) {
        return TrackingHelper::GetFactionNames(ranks ? ranks->GetFactionRecruitmentState(state) : Faction::Null);
    };
    // The last argument is the faction the player is in at this moment, so the call has to come
    // after the choice has taken effect. A missing manager is reported through the name for
    // Faction::Null.
    SendChoice("Join Faction", name(Recruitment::badly_needed), name(Recruitment::recruiting),
               name(Recruitment::not_recruiting),
               TrackingHelper::GetFactionNames(factions ? factions->GetFaction() : Faction::Null));
}

void Tracking::SendChoice(std::string_view choiceType, std::string_view choiceSubType, std::string_view csvData) {
    AnalyticEvent event("Choice");
    event.AddString("OptionStatusArray", csvData).AddString("ChoiceType", choiceType);
    // The subtype is optional: an empty one leaves the field out instead of sending it blank, as
    // the courier choice does.
    if (!choiceSubType.empty()) {
        event.AddString("ChoiceSubType", choiceSubType);
    }
    SendWithOveralls(event);
}

void Tracking::SendChoice(std::string_view choiceType, std::string_view recommended, std::string_view neutral,
                          std::string_view nonrecruiting, std::string_view joined) {
    AnalyticEvent event("Choice");
    event.AddString("ChoiceType", choiceType)
        .AddString("RecommendedFaction", recommended)
        .AddString("NeutralFaction", neutral)
        .AddString("NotRecruitingFaction", nonrecruiting)
        .AddString("Choice", joined);
    SendWithOveralls(event);
}

void Tracking::LTEEnd() {
    const auto tournaments = ManagerCollection::Get<LeaderboardEventManager>();
    AnalyticEvent event("LTEEnd");
    event
        .AddString("LTEID",
                   std::to_string(tournaments ? tournaments->CurrentEventID() : LeaderboardEventManager::NO_EVENT))
        .AddString("PrizeTier", LTEGetPrizeTier());
    SendWithOveralls(event);
}

std::string Tracking::LTEGetPrizeTier() {
    const auto factions = FactionsManager::Instance();
    const auto ranks = SchoolRankManager::Instance();
    // The tier is the current rank of the player's faction as text, so it has to be read before
    // the ranks change for a next event. It is "0" without a SchoolRankManager; without a
    // FactionsManager the rank of Faction::Null is asked for.
    return std::to_string(ranks ? ranks->GetFactionRank(factions ? factions->GetFaction() : Faction::Null) : 0);
}

// The special event.

void Tracking::RozoruradiRunStart(const PVEEventRun& run) {
    if (!Exists()) {
        return;
    }
    // Counted before TotalRunCount is read, so the number includes this run. The end event reads
    // the same counter without raising it, which ties the two together. Without a Tracking
    // instance the run is not counted either.
    TrackingHelper::IncrementCounter(OverallValue::RozoruRadiRuns);
    AnalyticEvent event("SFA_Start");
    event.AddString("Difficulty", ToString(run.difficulty))
        .AddInt("TotalRunCount", TrackingHelper::GetOvRozoruradiRaids());
    SendWithOveralls(event);
}

void Tracking::RozoruradiRunEnd(const PVEEventRun& run) {
    if (!Exists()) {
        return;
    }
    AnalyticEvent event("SFA_End");
    event.AddString("Difficulty", ToString(run.difficulty))
        .AddInt("AssaultCount", static_cast<int>(run.assaults.size()))
        .AddInt("TotalRunCount", TrackingHelper::GetOvRozoruradiRaids())
        .AddInt("Points", run.points);
    SendWithOveralls(event);
}

void Tracking::RozoruradiMilestoneClaim(int ladderNumber) {
    if (!Exists()) {
        return;
    }
    AnalyticEvent event("SFA_Milestone_Claim");
    event.AddInt("LadderNumber", ladderNumber);
    SendWithOveralls(event);
}

// Collectables.

namespace {

void ReportAdoption(FunnelType funnel, int owned, const ICollectable& collectable) {
    // The number owned serves as the funnel step: owning 5 asks for step 5. If the funnel already
    // stands at 5 or higher, SendFunnel drops it, so falling back and regaining a collectable
    // reports nothing new.
    Tracking::SendFunnelEvent(funnel, owned, 0, {}, -1);
    if (collectable.IsLimitedEdition()) {
        // The value is the count over characters, traps and spell cards together, not the count of
        // the kind just acquired.
        Tracking::TrackProgress(Tracking::ProgressionType::LTECards, collectable.Id(),
                                Tracking::GetAllLimitedEditionCardsCount());
    }
}

} // namespace

void Tracking::OnDefenderAdopted(const ICollectable& collectable) {
    const auto characters = ManagerCollection::Get<CharacterManager>();
    // The count is taken now, so the collectable must already be owned when this is called. A
    // missing manager gives 0, which does not move a funnel that has passed its first step.
    ReportAdoption(FunnelType::Monsters, characters ? characters->OwnedDefendersCount() : 0, collectable);
}

void Tracking::OnTrapAcquired(const ICollectable& collectable) {
    const auto traps = ManagerCollection::Get<TrapManager>();
    ReportAdoption(FunnelType::Traps, traps ? traps->OwnedTrapsCount() : 0, collectable);
}

void Tracking::OnSpellCardAcquired(const ICollectable& collectable) {
    const auto cards = ManagerCollection::Get<SpellCardManager>();
    ReportAdoption(FunnelType::Spellcards, cards ? cards->OwnedSpellCardCount() : 0, collectable);
}

int Tracking::GetAllLimitedEditionCardsCount() {
    int count = 0;
    const auto countIn = [&](const auto& manager) {
        // A missing manager adds nothing and a null entry is skipped, so the sum can be taken
        // while part of the managers are absent.
        if (manager) {
            for (const auto& collectable : manager->Collectables()) {
                count += collectable && collectable->IsLimitedEdition() ? 1 : 0;
            }
        }
    };
    countIn(ManagerCollection::Get<CharacterManager>());
    countIn(ManagerCollection::Get<TrapManager>());
    countIn(ManagerCollection::Get<SpellCardManager>());
    return count;
}

// Funnels.

void Tracking::SendFunnelEvent(FunnelType type, int funnelIndex, int branch, std::string_view addtionalinfo,
                               int versionOverride) {
    // The static entry for callers without an instance at hand; with no Tracking the step is
    // dropped, not kept for later.
    if (Exists()) {
        Instance()->SendFunnel(type, funnelIndex, branch, addtionalinfo, versionOverride);
    }
}

void Tracking::SendFunnel(FunnelType type, int funnelIndex, int branch, std::string_view addtionalinfo,
                          int versionOverride) {
    FunnelData::FunnelDefintion* definition = m_funnelData.GetFunnelDefinition(type);
    if (!definition) {
        return;
    }
    const int current = definition->CurrentFunnelIndex();
    // -1 asks for the step after the current one: a funnel at 3 sends 4.
    if (funnelIndex == -1) {
        funnelIndex = current + 1;
    }
    // A funnel only moves forward. At position 3, a request for 5 is sent and skips 4; a later
    // request for 4 or 5 is dropped. Callers can thus repeat a step without checking first.
    if (current >= funnelIndex) {
        return;
    }
    std::string name = "funnel." + definition->ID();
    // These two kinds put the additional text into the event's name, so each text gets its own
    // event name. The position is still shared, as it belongs to the definition and not to the
    // name.
    if (type == FunnelType::LTEAcquire || type == FunnelType::LTEFOMO) {
        name += addtionalinfo;
    }
    AnalyticEvent event(std::move(name));
    TrackingHelper::AddUserId(event);
    event.AddInt("Progression", funnelIndex)
        .AddInt("Branch", branch)
        .AddInt("Version", versionOverride == -1 ? m_funnelData.Version() : versionOverride);
    if (!addtionalinfo.empty()) {
        event.AddString("AdditionalInformation", addtionalinfo);
    }
    if (type == FunnelType::FirstTimeOffer) {
        event.AddString("AdditionalInformation", "FirstTimeOffer");
    }
    event.Send();
    // Moved after the event has been sent. Without this line the check above would let the same
    // step through again.
    definition->SetCurrentFunnelIndex(funnelIndex);
    ZVKLog::Info("SendFunnelEvent: {0} {1}", ToString(type), funnelIndex);
}

void Tracking::SendButtonActionEvent(FunnelType type, Button state) {
    int step = static_cast<int>(state);
    // A success has two steps. If the funnel stands exactly at the first, this one is sent as the
    // second time, because the same step again would be dropped. That needs the second step to
    // have the higher value. Without an instance or a definition the position is unknown and
    // nothing is sent.
    if (state == Button::ButtonActionSucceeds) {
        FunnelData::FunnelDefintion* definition =
            Exists() ? Instance()->m_funnelData.GetFunnelDefinition(type) : nullptr;
        if (!definition) {
            return;
        }
        step = definition->CurrentFunnelIndex() == static_cast<int>(Button::ButtonActionSucceeds)
                   ? static_cast<int>(Button::ButtonActionSucceedsSecondTime)
                   : static_cast<int>(Button::ButtonActionSucceeds);
    }
    SendFunnelEvent(type, step, 0, {}, -1);
}

void Tracking::SendRateGameEvent(RateGameStates state) {
    SendFunnelEvent(FunnelType::RateGame, static_cast<int>(state));
}

void Tracking::SendPushPermissionsEvent(EnableNotifications state) {
    SendFunnelEvent(FunnelType::EnableNotifications, static_cast<int>(state));
}

void Tracking::SendPurchaseSuccessEvent(bool firstTimeOffer) {
    // Any purchase moves the monetization funnel; whether it was the first-time offer decides only
    // what happens to the offer's own funnel.
    SendButtonActionEvent(FunnelType::Monetization, Button::ButtonActionSucceeds);
    if (firstTimeOffer) {
        SendButtonActionEvent(FunnelType::FirstTimeOffer, Button::ButtonActionSucceeds);
        return;
    }
    FunnelData::FunnelDefintion* offer =
        Exists() ? Instance()->m_funnelData.GetFunnelDefinition(FunnelType::FirstTimeOffer) : nullptr;
    // An ordinary purchase after the offer was bought counts as the second success of the offer's
    // funnel. If the offer was never bought, or the second success is already recorded, that
    // funnel stays where it is.
    if (offer && offer->CurrentFunnelIndex() == static_cast<int>(Button::ButtonActionSucceeds)) {
        SendFunnelEvent(FunnelType::FirstTimeOffer, static_cast<int>(Button::ButtonActionSucceedsSecondTime));
    }
}

void Tracking::SendInitialFunnelEvents() {
    // The stored positions must be loaded first, because SendFunnel compares each step 0 with
    // them. A funnel that already got past its start in an earlier run then sends nothing here.
    m_funnelData.LoadPrefs();
    for (std::size_t index = 0; index < m_funnelData.FunnelDefinitions().size(); ++index) {
        const FunnelType type = m_funnelData.FunnelDefinitions()[index].Type();
        SendFunnel(type, 0, 0, type == FunnelType::NUF ? "APP_START" : "", -1);
    }
}

// Sessions.

void Tracking::SessionStart() {
    // ActivateSession calls this on a boot too. If no Tracking exists at that point, the start is
    // dropped and not sent later.
    if (!Exists()) {
        return;
    }
    AnalyticEvent event("SessionStart");
    event.Add("Coldboot", SessionTracking::Instance()->IsColdBoot());
    event.Send();
}

void Tracking::SessionEnd() {
    // The caller still stores the end time and the play time after this returns, so a missing
    // Tracking costs only the event.
    if (!Exists()) {
        return;
    }
    const SessionTracking& sessions = *SessionTracking::Instance();
    const auto stats = SessionStats::Instance();
    AnalyticEvent event("SessionEnd");
    // Must run before SessionTracking moves the last end. If the previous session ended at 11:30
    // and this one ran from 12:00 to 12:10, the event carries 1800 seconds since the last session
    // and 600 since the start. Fractions are cut off, and without SessionStats the counts are 0.
    event.AddInt("CourierCount", stats ? stats->CouriersSpawned() : 0)
        .AddInt("CouriersTappedCount", stats ? stats->CouriersTapped() : 0)
        .AddInt("SecondsSinceLastSession", static_cast<int>(sessions.SecondsBetweenSessions()))
        .AddInt("SecondsSinceStart", static_cast<int>(sessions.SecondsSinceSessionStart()))
        .AddInt("MonsterAssignments", stats ? stats->MonstersAssigned() : 0)
        .AddInt("MonstersGained", stats ? stats->MonstersGained() : 0)
        .AddFloat("Boottime", static_cast<float>(sessions.SecondsToCompleteBoot()));
    SendWithOveralls(event);
}

} // namespace vusk::game
