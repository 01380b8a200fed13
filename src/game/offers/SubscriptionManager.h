#pragma once

#include "base/DateTime.h"
#include "base/Event.h"
#include "base/JsonValue.h"
#include "engine/scene/Component.h"
#include "game/app/data/IDataLoader.h"
#include "game/app/managers/IInitialised.h"
#include "game/app/managers/IUpdatable.h"
#include "game/offers/subscriptions/StoredBenefits.h"
#include "game/offers/subscriptions/SubscriptionDefinition.h"
#include "game/profile/IProfileDelegate.h"
#include "game/spells/ISpell.h"
#include "game/spells/ISpellCaster.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vusk::game {

/// The caster of the spells that paid-for benefits run: it stands nowhere and fights for the player.
class BenefitCaster final : public NonCharacterCaster {};

/// One subscribed product's paid period, and the spells that run while it lasts. The stamps are single-precision
/// seconds since 1970, as the purchase data and the store hold them, so near today's dates they move in steps of 128 s.
class Subscription final : public StoredBenefit<Subscription> {
public:
    static constexpr std::string_view LIST_KEY = "subs:ids";
    static constexpr std::string_view RECORD_KEY_PREFIX = "subs:sub:";

    explicit Subscription(std::string productId) : StoredBenefit(std::move(productId)) {}

    /// A record of the period in the purchase data ("start_timestamp", "expiry_timestamp"); null without the data.
    static std::shared_ptr<Subscription> ConstructFromDataTree(std::string productId, std::string receipt,
                                                               const JsonValue* data);
    /// The stored entries; missing ones read as empty and 0.
    void Read(const Vorlan::DictionaryValue& stored);
    void Write(Vorlan::DictionaryValue& stored) const;

    /// Judged by the server's time, with a minute's grace at either end.
    bool IsActive() const;
    bool IsActive(DateTime now) const;

    void Cast(const SubscriptionDatabase* database, ISpellCaster& caster);
    void Stop() { m_spell.Stop(); }
    void UpdateTime(double deltaTime) { m_spell.UpdateTime(deltaTime); }
    void AddTime(double deltaTime) { m_spell.AddTime(deltaTime); }

    const std::string& Receipt() const { return m_receipt; }
    float StartTimeStamp() const { return m_startTimeStamp; }
    float ExpiryTimeStamp() const { return m_expiryTimeStamp; }
    float ProcessedTimeStamp() const { return m_processedTimeStamp; }
    void SetProcessedTimeStamp(float stamp) { m_processedTimeStamp = stamp; }
    DateTime StartTime() const { return ToDate(m_startTimeStamp); }
    DateTime ExpiryTime() const { return ToDate(m_expiryTimeStamp); }
    const std::shared_ptr<const SubscriptionDefinition>& Definition() const { return m_definition; }

    static DateTime ToDate(float stamp);
    static float ConvertDateToTime(DateTime date);

private:
    std::string m_receipt;
    float m_startTimeStamp = 0;
    float m_expiryTimeStamp = 0;
    float m_processedTimeStamp = 0;
    BenefitSpells m_spell;
    std::shared_ptr<const SubscriptionDefinition> m_definition;
};

/// The player's subscriptions: one record per subscribed product, kept in the store, and the spells of each record
/// whose paid period holds the server's time. Others ask only whether any is active (for the subscriber's crown and
/// badges) or follow `SubscriptionChanged`, as the investor status does for the investment scheme.
///
/// A record's period is watched while the game runs: when the server's time crosses its start or its end, the spells
/// start or stop at once and the change is raised with the record's real state. At a lapse billing is asked for the
/// owned purchases again, so that a renewal it holds is not missed.
class SubscriptionManager final : public engine::Component,
                                  public IInitialised,
                                  public IProfileDelegate,
                                  public IDataLoadable,
                                  public IUpdatable {
public:
    static constexpr std::string_view DATABASE_PATH = "Data/SubscriptionDatabase";
    static constexpr std::string_view FIRST_SUBSCRIPTION_PREFERENCE = "suboff";

    VUSK_NESTED_ENUM(AddSubscriptionResult, ContinueExistingSub = 0, RenewExistingSub = 1, NewSub = 2);

    /// With the product identifier and whether its record is active now.
    static Event<const std::string&, bool>& SubscriptionChanged();

    /// True when the last refresh found an active record; false while there is no manager.
    static bool AnyAreActive();
    /// Whether the game sells subscriptions at all, so that there is something for the player to manage.
    static bool AreOffered();

    const SubscriptionDatabase* Database() const { return m_database.get(); }
    std::shared_ptr<Subscription> GetSubscription(std::string_view productId) const;
    bool IsActive(std::string_view productId) const;
    AddSubscriptionResult AddSubscription(std::shared_ptr<Subscription> record);
    void RefreshActiveSubs();
    std::shared_ptr<Subscription> GetOrLoadSubscription(const std::string& productId);
    const std::vector<std::shared_ptr<Subscription>>& Subscriptions() const { return m_subscriptions.All(); }

    /// For tests: the table, as if it had been loaded.
    void UseDatabase(std::shared_ptr<const SubscriptionDatabase> database);

    void Initialise() override;
    void Shutdown() override {}
    void LoadData(IDataLoader& loader) override;
    std::string Id() const override { return "SubscriptionManager"; }
    void SaveProfile() override;
    void LoadProfile() override;
    void PostLoadProfile() override;
    void UpdateTime(double deltaTime) override;
    void AddTime(double deltaTime) override;

private:
    /// The step in which the stamps are held at present-day values: a period may end up to half of it later at
    /// billing than its held stamp says.
    static constexpr double STAMP_STEP_SECONDS = 128;

    /// Refreshes and raises the real state of every record whose period the server's time has entered or left.
    void WatchPeriods();
    /// Asks billing for the owned purchases, as after a lapse.
    static void AskBilling();

    std::unique_ptr<BenefitCaster> m_caster;
    std::shared_ptr<const SubscriptionDatabase> m_database;
    bool m_profileLoaded = false;
    bool m_dataLoaded = false;
    StoredBenefits<Subscription> m_subscriptions;
    /// The state last raised for each record, by product.
    std::vector<std::pair<std::string, bool>> m_reported;
    /// When billing is asked once more for the products that lapsed, and which they are.
    std::optional<DateTime> m_askAgainAt;
    std::vector<std::string> m_lapsed;
    bool m_anyActive = false;
};

} // namespace vusk::game
