#pragma once

#include "game/analytics/FunnelData.h"
#include "game/app/managers/IInitialised.h"
#include "vorlan/analytics/AnalyticEvent.h"
#include "vorlan/core/Singleton.h"

#include <array>
#include <memory>
#include <optional>

namespace vusk::Vorlan {
class StoreProduct;
class Transaction;
} // namespace vusk::Vorlan

namespace vusk::game {

class Defender;
class ICollectable;
class IGameAreaState;
class PlayerLevel;
struct PVEEventRun;
class Raid;
class SpellDefinition;
class Trap;

/// Builds the game's analytics events and sends them to the hub: the one place where what happens in the game becomes
/// an event, under the names that the analytics services know. It listens to raids, prestiges, videos, game areas and
/// experience; the rest of the game calls it. Funnel steps go through it too.
class Tracking final : public Vorlan::Singleton<Tracking>, public IInitialised {
public:
    VUSK_NESTED_ENUM(Button, AbleToAccessButton = 1, AccessedScreenWithButton, PressesButton, ButtonActionSucceeds,
                     ButtonActionSucceedsSecondTime);
    VUSK_NESTED_ENUM(RateGameStates, PreRateGamePopup = 1, ClicksThumbsUp, SeesRateGame, OptsToRateGame, RatesGame);
    VUSK_NESTED_ENUM(EnableNotifications, PresentedWithDialog = 1, EnablesNotifications, NotificationsEnabled);
    VUSK_NESTED_ENUM(ProgressionType, Environments, Rooms, Prestiges, Missions, Relics, PlayerLevel, LTECards);

    static void Describe(engine::Type<Tracking>& type);

    /// Whether the manager is there; events that need it are left out without it.
    static bool Exists() { return Vorlan::Singleton<Tracking>::Exists(); }

    void Initialise() override;
    void Shutdown() override;

    static void TrackProgress(ProgressionType type, std::string_view progressId, int value);
    /// A purchase with real money went through: counted, and reported with its price and what led to it. A product that
    /// the billing service never priced is only logged.
    static void TrackPurchaseAnalytics(const Vorlan::Transaction& transaction, std::string_view details,
                                       std::string_view lteId, std::string_view pricingType,
                                       const std::optional<std::string>& subscriptionType);
    static void TrackPurchaseAnalytics(const Vorlan::StoreProduct& product, std::string_view productIdentifier,
                                       const std::optional<std::string>& transactionIdentifier,
                                       std::string_view receipt, std::string_view details, std::string_view lteId,
                                       std::string_view pricingType, const std::optional<std::string>& subscriptionType,
                                       const OrderedMap<std::string, std::string>& transactionData);
    static void TrackUserGroupAnalytics();
    static void TrackSubscriptionCancellationpAnalytics();
    /// A monster brought back, by its own clock ("NA") or paid for on a screen, which `cause` names.
    static void TrackReviveAnalytics(const Defender& defender, std::string_view cause);
    /// A trap refilled for gems, before it is refilled.
    static void TrackRechargeTrapAnalytics(const Trap& trap, std::string_view cause);
    /// Which of the courier popup's two spells was taken.
    static void TrackCourierChoice(const std::array<std::shared_ptr<const SpellDefinition>, 2>& choices, int selection);
    static void TrackFactionChoice();
    static void SendChoice(std::string_view choiceType, std::string_view choiceSubType, std::string_view csvData);
    static void SendChoice(std::string_view choiceType, std::string_view recommended, std::string_view neutral,
                           std::string_view nonrecruiting, std::string_view joined);
    /// A run of the special event began or ended; a step of its ladder was claimed.
    static void RozoruradiRunStart(const PVEEventRun& run);
    static void RozoruradiRunEnd(const PVEEventRun& run);
    static void RozoruradiMilestoneClaim(int ladderNumber);
    static void LTEEnd();
    /// The school rank of the player's faction, in decimal.
    static std::string LTEGetPrizeTier();
    /// Sends the last attack's end, which waits for its score.
    static void FirePvpRaidScoreUpdated();

    static void OnDefenderAdopted(const ICollectable& collectable);
    static void OnTrapAcquired(const ICollectable& collectable);
    static void OnSpellCardAcquired(const ICollectable& collectable);
    static int GetAllLimitedEditionCardsCount();

    /// An index of -1 stands for the next step, and a version of -1 for the funnels' own.
    static void SendFunnelEvent(FunnelData::FunnelType type, int funnelIndex, int branch = 0,
                                std::string_view addtionalinfo = {}, int versionOverride = -1);
    static void SendButtonActionEvent(FunnelData::FunnelType type, Button state);
    static void SendRateGameEvent(RateGameStates state);
    static void SendPushPermissionsEvent(EnableNotifications state);
    static void SendPurchaseSuccessEvent(bool firstTimeOffer);

    static void SessionStart();
    static void SessionEnd();

    static int GetOpponentPowerLevel(const Raid* raid);
    static int GetPlayerPowerLevel(const Raid* raid);
    static const char* GetOpponentFaction(const Raid* raid);
    static std::string GetFactionAtRank(int place);

    FunnelData& Funnels() { return m_funnelData; }

private:
    void OnCreate() override;
    void OnDestroy() override;

    void SendInitialFunnelEvents();
    void RaidStart(Raid& raid);
    void RaidEnd(Raid& raid);
    void Prestige();
    void IVICompleted();
    void HandleXpAdded(PlayerLevel& playerLevel);
    void OnAreaUnlocked(const IGameAreaState& area);
    void SendFunnel(FunnelData::FunnelType type, int funnelIndex, int branch, std::string_view addtionalinfo,
                    int versionOverride);

    FunnelData m_funnelData;
    bool m_isInstance = false;
};

} // namespace vusk::game
