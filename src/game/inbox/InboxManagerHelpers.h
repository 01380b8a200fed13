#pragma once

#include "base/DateTime.h"
#include "base/OrderedMap.h"
#include "game/economy/multipliers/MultiplierCollection.h"
#include "game/economy/multipliers/MultiplierTypes.h"
#include "game/inbox/InboxMessage.h"
#include "vorlan/storage/KeyValueStorage.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vusk::game {

class Chest;
class ChestDefinition;
class RewardContent;

/// A relic of a gift, applied only once the gift has been taken.
struct RelicGrant {
    std::string id;
    int levels = 0;
    bool set = false;
};

/// What the inbox does with a message's data: the requirements that keep a message off this version or edition, the
/// gifts, the commands, the messages that the device makes itself, and the diagnostic files that commands write.
class InboxManagerHelpers {
public:
    /// A diagnostic snapshot of every production multiplier, by line name, in the order it was taken.
    using GeneratorInfo = OrderedMap<std::string, std::string>;

    static constexpr std::string_view KVS_EXPORT_FILE = "KVS.data";
    static constexpr std::string_view GENERATOR_INFO_FILE = "GeneratorInfo.data";
    /// What separates the items of a list field: blank, line feed, tab, "|" and ",".
    static constexpr std::string_view m_skipRegex = " \n\t|,";

    // Requirements.
    static bool MeetsRequirements(const IInboxMessage& message);
    static bool MeetsRequiredVersion(const IInboxMessage& message);
    static bool MeetsRequiredCountry(const IInboxMessage& message);

    // Gifts.
    /// Checks the whole gift first and then hands it to the chest flow as one chest, so that a gift that cannot be
    /// granted changes nothing and one that can is granted once. The chest is given back for whoever waits on it.
    static bool ClaimReward(const IInboxMessage& message, std::shared_ptr<Chest>* shownChest = nullptr);
    /// The collectables of the gift, and its relics apart, as they are to be applied; false when they cannot be read.
    static bool CreateCharacterRewards(const IInboxMessage& message, RewardContent& content,
                                       std::vector<RelicGrant>& relics);
    /// The definitions of the chests named, in order; nothing when one is unknown.
    static std::optional<std::vector<std::shared_ptr<const ChestDefinition>>> GetChests(std::string_view chestIds);
    /// The items of a list field: separated by blank, tab, line feed, "|" or ",", with empty items dropped.
    static std::vector<std::string> SplitList(std::string_view text);

    // Commands.
    static bool SetSoftCurrency(const IInboxMessage& message);
    static bool SetPlayerLevel(const IInboxMessage& message);
    static bool AddPlayerXP(const IInboxMessage& message);
    static void ExportKVS();
    /// What a copy of the store must not carry: the account's log-in token.
    static std::vector<Vorlan::KeyValueStorage::Redaction> StoreSecrets();
    static void ExportGeneratorInfo();

    // Messages made on the device. Their lifetime starts from the clock that their expiry is judged by: the server's
    // where the game knows it, the device's before that. On the device's clock alone, a phone whose clock was behind
    // would be given messages that had run out as they came.
    static std::shared_ptr<ClientOnlyInboxMessage> MonthlyCardMessage(std::string_view title, std::string_view body,
                                                                      std::string_view chestId, int days);
    static std::shared_ptr<ClientOnlyInboxMessage>
    FakeLimitedTimeOfferMessage(DateTime endTime, std::string_view eventId, std::string_view productId);
    static std::shared_ptr<ClientOnlyInboxMessage> FakeDefenceMessage(int score);
    static std::shared_ptr<ClientOnlyInboxMessage> FakeDailyLoginMessage(std::string_view calendarType);
    static std::shared_ptr<ClientOnlyInboxMessage> FakeDeepLinkMessage(std::string_view link);
    static std::shared_ptr<ClientOnlyInboxMessage>
    FakeCustomerMessageMessage(double goldSeconds, int premium, int prestige, int raidKeys, std::string_view chestIds,
                               std::string_view collectableIds, std::string_view kinds, std::string_view levels,
                               std::string_view duplicates, std::string_view assignType);
    static std::shared_ptr<ClientOnlyInboxMessage> FakeCommandMessage(int command, JsonValue parameter, bool autoClaim,
                                                                      bool removeOnCollect);
    static std::shared_ptr<LocalInboxMessage> FakeExportKVSLocallyMessage();
    static std::shared_ptr<LocalInboxMessage> FakeExportGeneratorInfoLocallyMessage();
    static std::string NewGuid();

    // The generator info export.
    static GeneratorInfo GetCurrentGeneratorInfo();
    /// Writes the snapshot, with its own path added, as ASCII JSON: every other character becomes "?".
    static void SaveGeneratorInfoLocally(std::string_view fileName);
    static std::string GeneratorInfoSavePath(std::string_view fileName);
    /// Nothing when there is no such file or it cannot be read.
    static std::optional<GeneratorInfo> GetSavedGeneratorInfo(std::string_view fileName);
    static void AddDebugMultipliers(const MultiplierCollection& value, const MultiplierCollection& speed,
                                    std::string_view prefix, double now, GeneratorInfo& info);
    static std::vector<std::string> DebugMultipliersString(const std::vector<MultiplierCollection::Multiplier>& list,
                                                           double now);
    static std::string DebugMultiplierString(double valueAtStart, double valueNow, double start, double end, double now,
                                             MultiplierTypes type, bool done);
    static std::string ToJson(const GeneratorInfo& info);

private:
    static std::string KvsExportPath();
};

} // namespace vusk::game
