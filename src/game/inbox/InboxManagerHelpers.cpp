/*
 * Checks whether a message is meant for this device, turns its fields into rewards or commands,
 * and builds messages and debug exports on the device itself. A claimed gift enters at
 * ClaimReward, which reads amounts, collectables and chests in full, merges them into one
 * RewardContent and passes that as a single chest to the ChestRewardManager. Message fields are
 * treated as text that may be wrong: the parsing helpers return an empty optional, and the callers
 * then refuse the claim. The message factories fill the same fields that the claiming code reads,
 * so a change to a field's format concerns both. The generator export collects labelled lines,
 * writes them as JSON and can read them back.
 */
#include "game/inbox/InboxManagerHelpers.h"

#include "base/Format.h"
#include "base/Guid.h"
#include "base/Json.h"
#include "base/Numbers.h"
#include "base/Strings.h"
#include "engine/Engine.h"
#include "engine/device/IFileSystem.h"
#include "game/analytics/CrashlyticsCustomExceptionLogging.h"
#include "game/app/format/NumberFormatter.h"
#include "game/app/format/TimeFormatter.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/app/restrictions/RestrictionsManager.h"
#include "game/app/time/ZVKTime.h"
#include "game/collectables/artifacts/Artifact.h"
#include "game/collectables/artifacts/ArtifactManager.h"
#include "game/economy/generators/CurrencyGenerator.h"
#include "game/economy/generators/CurrencyGeneratorGroup.h"
#include "game/economy/generators/CurrencyGeneratorManager.h"
#include "game/economy/level/PlayerLevel.h"
#include "game/economy/multipliers/CurrencyGeneratorMultiplier.h"
#include "game/gameserver/TessixLoginRequest.h"
#include "game/profile/Profile.h"
#include "game/profile/Wallet.h"
#include "game/rewards/chests/Chest.h"
#include "game/rewards/chests/ChestManager.h"
#include "game/rewards/chests/ChestRewardManager.h"
#include "game/rewards/chests/RewardManager.h"
#include "game/ui/localisation/LocalisationStrings.h"
#include "vorlan/core/Application.h"
#include "vorlan/core/ZVKLog.h"
#include "vorlan/localisation/Localisation.h"
#include "vorlan/storage/KeyValueStorage.h"

#include <cmath>
#include <limits>

namespace vusk::game {

using Vorlan::ZVKLog;
using Ext = IInboxMessageExtentions;

namespace {

// Only reports the reason. The caller still has to return its own failure, which each one does on
// the next line.
void ReportCanNotClaim(std::string_view info) {
    CrashlyticsCustomExceptionLogging::Report("CanNotClaimMessageException", info);
}

/// A list field's items as whole numbers; nothing when one is not a whole number of 0 or more.
std::optional<std::vector<int>> WholeNumbers(const std::vector<std::string>& items) {
    // An empty input gives an empty list, not a failure, so the caller has to test for both before
    // it uses ItemOrLast.
    std::vector<int> numbers;
    for (const std::string& item : items) {
        const std::optional<int> number = ParseInt(item);
        if (!number || *number < 0) {
            return std::nullopt;
        }
        numbers.push_back(*number);
    }
    return numbers;
}

// Lets a short list serve a longer one: with levels 3 and 5 for four collectables, they get 3, 5,
// 5 and 5. The list must not be empty, since size() - 1 would then wrap around and an item that
// does not exist would be read.
template <class T>
const T& ItemOrLast(const std::vector<T>& items, std::size_t index) {
    return items[std::min(index, items.size() - 1)];
}

/// A gift amount: absent is 0; one below 0, or one that is not a whole number that fits, refuses the gift rather
/// than paying nothing in its place.
std::optional<int> GiftAmount(const IInboxMessage& message, std::string_view key) {
    const std::optional<std::string> text = Ext::TextOf(message, key);
    if (!text) {
        return 0;
    }
    const std::optional<int> amount = ParseInt(*text);
    return amount && *amount >= 0 ? amount : std::nullopt;
}

/// The parameter of a command that sets or adds a number: finite, and within `0..most`.
std::optional<double> CommandNumber(const IInboxMessage& message, double most) {
    const std::string text = Ext::Get(message, InboxFields::CommandParameter, "");
    // Nothing is logged here, and the command fails as it does for a bad number, so its message
    // stays in the inbox.
    if (text.empty()) {
        return std::nullopt;
    }
    const std::optional<double> number = ParseDouble(text);
    if (!number) {
        ZVKLog::Error("Can not parse " + text + " to double");
        return std::nullopt;
    }
    // The test for finite numbers is needed for NaN, which is neither below 0 nor above the limit
    // and would pass both comparisons.
    if (!std::isfinite(*number) || *number < 0 || *number > most) {
        ZVKLog::Error("Can not apply " + text + " from message with GUID " + message.GUID());
        return std::nullopt;
    }
    return number;
}

// 2147483647 is exact as a double, so a number that is not above it can be cut to an int without
// leaving the int's range.
constexpr double MOST_INT = std::numeric_limits<int>::max();

// Common base of most device-made messages: a fresh GUID, so that no two are taken for the same
// one, and an expiry counted from now.
std::shared_ptr<ClientOnlyInboxMessage> ClientMessage(InboxMessageType type, std::int32_t typedId, InboxData data,
                                                      TimeSpan lifetime) {
    auto message =
        std::make_shared<ClientOnlyInboxMessage>(InboxManagerHelpers::NewGuid(), type, typedId, std::move(data));
    // Counted from server time, the same clock that the manager uses for expiry when it saves and
    // loads, so a changed device clock does not set the lifetime.
    message->SetExpiryDate(IInboxMessageExtentions::CurrentServerTime() + lifetime);
    return message;
}

// Steps through UTF-8 by the lead byte, which tells the length of a character. "é" is C3 A9, so C3
// gives length 2 and the two bytes become one "?". A stray byte from 80 to BF counts as a
// character of its own.
std::string ToAscii(std::string_view text) {
    std::string ascii;
    ascii.reserve(text.size());
    for (std::size_t index = 0; index < text.size();) {
        const auto byte = static_cast<unsigned char>(text[index]);
        if (byte < 0x80) {
            ascii += static_cast<char>(byte);
            ++index;
            continue;
        }
        // One "?" for each character, however many bytes it takes.
        std::size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
        // May step past the end when the text stops in the middle of a character; the loop's `<`
        // test then ends the walk without reading further.
        ascii += '?';
        index += length;
    }
    return ascii;
}

} // namespace

// --- Requirements

bool InboxManagerHelpers::MeetsRequirements(const IInboxMessage& message) {
    return MeetsRequiredVersion(message) && MeetsRequiredCountry(message);
}

bool InboxManagerHelpers::MeetsRequiredVersion(const IInboxMessage& message) {
    // A message that names no version suits every version, and its comparison field is not looked
    // at.
    const std::optional<std::string> required = Ext::TextOf(message, InboxFields::RequiredVersion);
    if (!required) {
        return true;
    }
    // The sign is read as this app against the required version: above 0 means that the app is
    // newer. For a message that requires 2.0 with "equal or greater", an app at 2.1 passes and one
    // at 1.9 does not.
    const int order = Vorlan::Application::Instance()->CompareApplicationVersion(*required);
    const std::string parameter = Ext::GetOrNull(message, InboxFields::RequiredVersionParameter);
    if (parameter == InboxFields::VersionTypeAny) {
        return true;
    }
    if (parameter == InboxFields::VersionTypeEqual) {
        return order == 0;
    }
    if (parameter == InboxFields::VersionTypeEqualOrGreater) {
        return order >= 0;
    }
    if (parameter == InboxFields::VersionTypeEqualOrLower) {
        return order <= 0;
    }
    if (parameter == InboxFields::VersionTypeGreater) {
        return order > 0;
    }
    if (parameter == InboxFields::VersionTypeLower) {
        return order < 0;
    }
    // A comparison word that matches none of those above, or is absent, does not hold the message
    // back.
    return true;
}

bool InboxManagerHelpers::MeetsRequiredCountry(const IInboxMessage& message) {
    // 0, also used when the field is absent, means no limit; 1 asks for the regional edition and 2
    // for the others. Any other number matches no edition, so the message is refused.
    const int country = Ext::GetInt(message, InboxFields::RequiredCountry, 0);
    if (country == 0) {
        return true;
    }
    // Without the manager the device counts as not regional, so 1 is refused and 2 passes.
    const auto restrictions = ManagerCollection::Get<RestrictionsManager>();
    const bool regional = restrictions && restrictions->Restrictions().useChineseInboxMessages;
    if (country == 1) {
        return regional;
    }
    return country == 2 && !regional;
}

// --- Gifts

std::vector<std::string> InboxManagerHelpers::SplitList(std::string_view text) {
    // Splits at each single character of m_skipRegex, which is used as a set of characters and not
    // as a pattern.
    std::vector<std::string> items;
    std::size_t start = 0;
    // `<=` lets the loop run once more when the text ends in a separator. The search then finds
    // nothing, the last item is empty and the loop ends.
    while (start <= text.size()) {
        const std::size_t end = text.find_first_of(m_skipRegex, start);
        const std::string_view item = text.substr(start, end == std::string_view::npos ? text.npos : end - start);
        // Empty items take no place in the result. Since ids, levels and kinds are matched by
        // position, a gap left in one list moves its later items forward by one.
        if (!item.empty()) {
            items.emplace_back(item);
        }
        if (end == std::string_view::npos) {
            break;
        }
        start = end + 1;
    }
    return items;
}

// Builds the collectables of a gift from four lists matched by position. False may leave `content`
// and `relics` partly filled, so the caller must throw both away then, as ClaimReward does.
bool InboxManagerHelpers::CreateCharacterRewards(const IInboxMessage& message, RewardContent& content,
                                                 std::vector<RelicGrant>& relics) {
    const std::string ids = std::string(Trim(Ext::Get(message, InboxFields::DefenderId, "")));
    // Nothing or a single character counts as "no collectables", which is a success: a gift may
    // consist of currency or chests alone.
    if (ids.size() < 2) {
        return true;
    }
    // The other lists have defaults of one item each, level 0, no duplicates and the defender
    // type, and ItemOrLast stretches them over all ids.
    const std::vector<std::string> idList = SplitList(ids);
    const std::vector<std::string> levelItems = SplitList(Trim(Ext::Get(message, InboxFields::DefenderLevel, "0")));
    const std::vector<std::string> duplicateItems =
        SplitList(Trim(Ext::Get(message, InboxFields::DefenderDuplicates, "0")));
    const std::vector<std::string> kinds =
        SplitList(Trim(Ext::Get(message, InboxFields::DefenderType, InboxFields::DefenderTypeDefender)));
    if (kinds.empty()) {
        ReportCanNotClaim("Must have at least 1 type to claim");
        return false;
    }
    // Levels and duplicates are whole numbers from 0 up to the largest that fits; anything else refuses the gift.
    const std::optional<std::vector<int>> levels = WholeNumbers(levelItems);
    const std::optional<std::vector<int>> duplicates = WholeNumbers(duplicateItems);
    // Besides refusing bad numbers, this secures the non-empty lists that ItemOrLast needs. A
    // field made up of separators alone would split into no items.
    if (!levels || levels->empty() || !duplicates || duplicates->empty()) {
        ReportCanNotClaim("The levels and duplicates must be whole numbers of 0 or more");
        return false;
    }
    const std::string assign = Ext::Get(message, InboxFields::DefenderAssignType, InboxFields::AssignTypeAdd);
    // Compared exactly, while the kinds below ignore upper and lower case. An unknown word is
    // refused because adding and setting a level give different results.
    if (assign != InboxFields::AssignTypeAdd && assign != InboxFields::AssignTypeSet) {
        ReportCanNotClaim("Unknown assign type '" + assign + "'");
        return false;
    }
    const auto type =
        assign == InboxFields::AssignTypeSet ? CharacterReward::RewardType::Set : CharacterReward::RewardType::Add;
    // The ids alone decide how many rewards there are; surplus levels, duplicates or kinds are not
    // used.
    for (std::size_t index = 0; index < idList.size(); ++index) {
        const std::string id = ToLower(idList[index]);
        const int level = ItemOrLast(*levels, index);
        const int duplicate = ItemOrLast(*duplicates, index);
        const std::string& kind = ItemOrLast(kinds, index);
        CharacterReward reward(id, RewardDefinition::RewardOrigin::Definition, duplicate, level, type);
        if (EqualsIgnoreCase(kind, InboxFields::DefenderTypeDefender)) {
            content.Characters.push_back(std::move(reward));
        } else if (EqualsIgnoreCase(kind, InboxFields::DefenderTypeSpellCard)) {
            content.Spells.push_back(std::move(reward));
        } else if (EqualsIgnoreCase(kind, InboxFields::DefenderTypeTrap)) {
            content.Traps.push_back(std::move(reward));
        } else if (EqualsIgnoreCase(kind, InboxFields::DefenderTypeRelic)) {
            // Relics do not travel in the RewardContent. They are collected apart and raised by
            // ApplyRelic after the chest has been handed over, and the duplicates number plays no
            // part for them.
            relics.push_back({id, level, type == CharacterReward::RewardType::Set});
        } else {
            ReportCanNotClaim("Unknown Defender Type '" + kind + "'");
            return false;
        }
    }
    return true;
}

std::optional<std::vector<std::shared_ptr<const ChestDefinition>>>
InboxManagerHelpers::GetChests(std::string_view chestIds) {
    std::vector<std::shared_ptr<const ChestDefinition>> chests;
    // An empty list is a valid answer, "no chests", and differs from the nullopt below, which
    // means that the gift must be refused.
    if (chestIds.size() <= 1) {
        return chests;
    }
    const auto manager = ManagerCollection::Get<ChestManager>();
    for (const std::string& id : SplitList(chestIds)) {
        // Only the definition is read, so a chest of that row still waiting to be shown keeps its contents.
        std::shared_ptr<const ChestDefinition> definition = manager ? manager->GetChestDefinition(id) : nullptr;
        // One id that cannot be found refuses the whole gift, so the player does not lose that
        // chest while the message is used up. A missing ChestManager has the same effect.
        if (!definition) {
            ReportCanNotClaim("Can not get chest with id: '" + id + "'");
            return std::nullopt;
        }
        chests.push_back(std::move(definition));
    }
    return chests;
}

namespace {

/// Whether every relic of the gift can take its levels; an unknown relic is skipped, as it was always.
bool RelicsFit(const std::vector<RelicGrant>& relics) {
    const auto artifacts = ManagerCollection::Get<ArtifactManager>();
    for (const RelicGrant& grant : relics) {
        const std::shared_ptr<Artifact> relic = artifacts ? artifacts->GetArtifactByID(grant.id) : nullptr;
        // Added in 64 bits, as the sum itself could overflow an int: level 10 plus 2147483640 is
        // 2147483650, above the limit of 2147483647, so the gift is refused. Setting needs no sum
        // and therefore no check.
        if (relic && !grant.set && static_cast<std::int64_t>(relic->Level()) + grant.levels > MOST_INT) {
            ReportCanNotClaim("The levels of relic '" + grant.id + "' do not fit");
            return false;
        }
    }
    return true;
}

// Raises one relic step by step through the manager instead of writing the level directly. It has
// no result to return, because by then the gift has been paid; problems are only logged.
void ApplyRelic(const RelicGrant& grant) {
    const auto artifacts = ManagerCollection::Get<ArtifactManager>();
    const std::shared_ptr<Artifact> relic = artifacts ? artifacts->GetArtifactByID(grant.id) : nullptr;
    if (!relic) {
        ZVKLog::Error("Could not find Artifact with ID " + grant.id);
        return;
    }
    // A grant of 0 levels changes nothing and does not unlock the relic either.
    if (grant.levels == 0) {
        return;
    }
    // Fixed before the unlock. At level 4, adding 3 gives 7, while setting 3 gives 3, and the loop
    // below then does not run: a set raises a relic up to a level but does not lower it.
    const int target = grant.set ? grant.levels : relic->Level() + grant.levels;
    if (!relic->IsUnlocked()) {
        artifacts->UnlockArtifact(*relic);
    }
    while (relic->Level() < target) {
        const int before = relic->Level();
        // The second test guards against a call that reports success without raising the level,
        // which would keep this loop running forever. Levels gained up to that point are kept.
        if (!artifacts->LevelArtifact(*relic) || relic->Level() <= before) {
            ZVKLog::Error(
                Format("Could not upgrade artifact from {0} to {1}. Currently at {2}", before, target, relic->Level()));
            return;
        }
    }
}

} // namespace

bool InboxManagerHelpers::ClaimReward(const IInboxMessage& message, std::shared_ptr<Chest>* shownChest) {
    // Everything is read and checked before anything is granted, so a gift that fails leaves the player as it was and
    // can be claimed again later without paying twice.
    auto content = std::make_shared<RewardContent>();
    const double goldSeconds = Ext::GetDouble(message, InboxFields::SoftCurrency, 0);
    const std::optional<int> premium = GiftAmount(message, InboxFields::PremiumCurrency);
    const std::optional<int> prestige = GiftAmount(message, InboxFields::PrestigeCurrency);
    const std::optional<int> raidKeys = GiftAmount(message, InboxFields::RaidKeyCurrency);
    // Checks all four amounts together before any manager is asked. An absent amount has become 0
    // and passes; a negative, non-finite or unreadable one refuses the entire gift.
    if (!std::isfinite(goldSeconds) || goldSeconds < 0 || !premium || !prestige || !raidKeys) {
        ReportCanNotClaim("A gift's amounts must be numbers of 0 or more");
        return false;
    }
    const auto generators = ManagerCollection::Get<CurrencyGeneratorManager>();
    // The gold field holds seconds of production, not gold, so the same gift grows with the
    // player. With 3600 seconds and an output of 50 per second it pays 180000.
    content->SoftCurrency =
        goldSeconds *
        (generators ? generators->CalculateTotalMultipliedOutputPerSecond(MultiplierTypes::AllOnline) : 0);
    content->PremiumCurrency = *premium;
    content->PrestigeCurrency = *prestige;
    content->RaidKeysCurrency = *raidKeys;

    std::vector<RelicGrant> relics;
    // RelicsFit has to run here, while nothing has been granted: ApplyRelic comes after the
    // payment and could no longer refuse.
    if (!CreateCharacterRewards(message, *content, relics) || !RelicsFit(relics)) {
        return false;
    }
    const auto chests = GetChests(Ext::Get(message, InboxFields::ChestID, ""));
    if (!chests) {
        ReportCanNotClaim("Something went wrong getting the chests");
        return false;
    }
    const auto chestRewards = ManagerCollection::Get<ChestRewardManager>();
    // The last point at which the claim can be refused. From here on the method goes through to
    // its success.
    if (!chestRewards) {
        return false;
    }

    // All chests of the gift are shown as a single one. The first definition decides how it looks
    // and opens; a gift without chests appears as a gift box.
    ChestType type = ChestType::GiftBox;
    ChestMode mode = ChestMode::Inbox;
    if (!chests->empty()) {
        type = chests->front()->Type();
        mode = chests->front()->GetChestMode();
    }
    if (const auto rewards = ManagerCollection::Get<RewardManager>()) {
        // The contents of each chest are rolled and added to the same RewardContent that holds the
        // currencies and collectables, so the player receives one combined payout.
        for (const auto& definition : *chests) {
            const std::shared_ptr<RewardContent> rolled =
                rewards->CreateRewardContents(definition->RewardID(), MultiplierTypes::OnlineSpellOrTrophy, nullptr);
            if (rolled) {
                content->AddContents(*rolled);
            }
        }
    }
    // Carries the message's GUID, which ties the chest to the message that it came from.
    auto chest = std::make_shared<FakeChest>(content, type, message.GUID(), mode);
    chestRewards->ObtainChest(chest, EconomyTracking::Context::Inbox, nullptr, false);
    // Relics last, once the chest flow has taken the gift and it can no longer fail.
    for (const RelicGrant& grant : relics) {
        ApplyRelic(grant);
    }
    // Callers that do not wait for the chest may pass null. The pointer is written only on
    // success, so on false the caller's own value is unchanged.
    if (shownChest) {
        *shownChest = std::move(chest);
    }
    return true;
}

// --- Commands

bool InboxManagerHelpers::SetSoftCurrency(const IInboxMessage& message) {
    // Gold is kept as a double, so the limit is the largest double and only a negative, non-finite
    // or unreadable parameter is turned down.
    const std::optional<double> gold = CommandNumber(message, std::numeric_limits<double>::max());
    const auto profile = Profile::Instance();
    if (!gold || !profile) {
        return false;
    }
    profile->GetWallet(Currency::SoftCurrency).Set(*gold);
    return true;
}

// The parameter holds level and progress in one number, so it is read as a double and limited to
// what an int can hold.
bool InboxManagerHelpers::SetPlayerLevel(const IInboxMessage& message) {
    const std::optional<double> value = CommandNumber(message, MOST_INT);
    const auto level = ManagerCollection::Get<PlayerLevel>();
    if (!value || !level) {
        return false;
    }
    // Splits the number: 12.25 becomes level 12 with a progress of 0.25, and a plain 12 starts the
    // level at 0.
    const double whole = std::trunc(*value);
    level->SetLevel(static_cast<int>(whole), *value - whole);
    return true;
}

// Adds to the XP where the two commands above replace a value, so running it twice counts twice.
// Fractions are dropped: 99.9 adds 99.
bool InboxManagerHelpers::AddPlayerXP(const IInboxMessage& message) {
    const std::optional<double> value = CommandNumber(message, MOST_INT);
    const auto level = ManagerCollection::Get<PlayerLevel>();
    if (!value || !level) {
        return false;
    }
    level->AddXP(static_cast<int>(std::trunc(*value)));
    return true;
}

std::string InboxManagerHelpers::KvsExportPath() {
    return std::string(KVS_EXPORT_FILE);
}

// Names the fields to be left out, under the store key where the login request keeps them. The
// export gets no other list, so a new field that holds a login token has to be entered here as
// well.
std::vector<Vorlan::KeyValueStorage::Redaction> InboxManagerHelpers::StoreSecrets() {
    return {{TessixLoginRequest::STORE_KEY, {"token", "guid:token"}}};
}

void InboxManagerHelpers::ExportKVS() {
    // The copy is meant to be sent to support, so the account's log-in token stays behind.
    try {
        engine::Service<engine::IFileSystem>().WriteAtomically(
            KvsExportPath(), Vorlan::KeyValueStorage::Instance().ExportRedacted(StoreSecrets()));
        ZVKLog::Info("Saved to external Storage");
    } catch (const engine::FileError& error) {
        // A file error ends here as a warning and does not reach the claim, so the command counts
        // as run even when nothing was written.
        ZVKLog::Warning("Could not export the store: {0}", error.what());
    }
}

void InboxManagerHelpers::ExportGeneratorInfo() {
    SaveGeneratorInfoLocally(GENERATOR_INFO_FILE);
}

// --- Messages made on the device

std::string InboxManagerHelpers::NewGuid() {
    return Guid::NewGuid().ToString();
}

// Typed as customer support, so it is claimed through ClaimReward like any gift. It carries only a
// chest; the amounts are absent and count as 0. The expiry lies `days` days ahead of server time.
std::shared_ptr<ClientOnlyInboxMessage> InboxManagerHelpers::MonthlyCardMessage(std::string_view title,
                                                                                std::string_view body,
                                                                                std::string_view chestId, int days) {
    InboxData data;
    data[std::string(InboxFields::Title)] = JsonValue(title);
    data[std::string(InboxFields::Body)] = JsonValue(body);
    data[std::string(InboxFields::MonthlyCardReward)] = JsonValue(InboxFields::ToggleOn);
    data[std::string(InboxFields::ChestID)] = JsonValue(chestId);
    return ClientMessage(InboxMessageType::CustomerSupport, -1, std::move(data), TimeSpan::FromDays(days));
}

// Does not use ClientMessage, because the expiry is a given moment, the end of the offer, and not
// a length of time from now.
std::shared_ptr<ClientOnlyInboxMessage> InboxManagerHelpers::FakeLimitedTimeOfferMessage(DateTime endTime,
                                                                                         std::string_view eventId,
                                                                                         std::string_view productId) {
    InboxData data;
    data[std::string(InboxFields::Title)] = JsonValue("Fake LimitedTimeOffer Message");
    data[std::string(InboxFields::EventID)] = JsonValue(eventId);
    data[std::string(InboxFields::ProductID)] = JsonValue(productId);
    auto message =
        std::make_shared<ClientOnlyInboxMessage>(NewGuid(), InboxMessageType::LimitedTimeOffer, 0, std::move(data));
    message->SetExpiryDate(endTime);
    message->SetGUID(NewGuid());
    return message;
}

// The score is read back by the Raided case of ClaimMessage, which adds stars only above 0. A
// score of 0 or less makes a message that can be claimed but pays nothing.
std::shared_ptr<ClientOnlyInboxMessage> InboxManagerHelpers::FakeDefenceMessage(int score) {
    InboxData data;
    data[std::string(InboxFields::Title)] = JsonValue("Fake Defense Message");
    data[std::string(InboxFields::RaidedScore)] = JsonValue(score);
    return ClientMessage(InboxMessageType::Raided, -1, std::move(data), TimeSpan::FromDays(7));
}

// Its type is not one that the inbox tab lists, so it does not raise the badge; GetMessages finds
// it when asked for this type.
std::shared_ptr<ClientOnlyInboxMessage> InboxManagerHelpers::FakeDailyLoginMessage(std::string_view calendarType) {
    InboxData data;
    data[std::string(InboxFields::Title)] = JsonValue("Fake DailyLogin Message");
    data[std::string(InboxFields::DailyLoginEventType)] = JsonValue(calendarType);
    return ClientMessage(InboxMessageType::DailyLoginEvent, -1, std::move(data), TimeSpan::FromDays(7));
}

// The link is stored as given and not looked at here. Whether it opens is decided at the claim,
// where external links must be enabled.
std::shared_ptr<ClientOnlyInboxMessage> InboxManagerHelpers::FakeDeepLinkMessage(std::string_view link) {
    InboxData data;
    data[std::string(InboxFields::Title)] = JsonValue("Fake DeepLink Message");
    data[std::string(InboxFields::DeepLink)] = JsonValue(link);
    return ClientMessage(InboxMessageType::ExternalDeeplink, -1, std::move(data), TimeSpan::FromDays(7));
}

std::shared_ptr<ClientOnlyInboxMessage>
InboxManagerHelpers::FakeCustomerMessageMessage(double goldSeconds, int premium, int prestige, int raidKeys,
                                                std::string_view chestIds, std::string_view collectableIds,
                                                std::string_view kinds, std::string_view levels,
                                                std::string_view duplicates, std::string_view assignType) {
    // The lists stay plain text and go through the same splitting and checks as a server gift, so
    // a wrong list can be tried out here too: it is refused at the claim, not when the message is
    // built.
    InboxData data;
    data[std::string(InboxFields::Title)] = JsonValue("Fake Customer Message");
    data[std::string(InboxFields::SoftCurrency)] = JsonValue(goldSeconds);
    data[std::string(InboxFields::PremiumCurrency)] = JsonValue(premium);
    data[std::string(InboxFields::PrestigeCurrency)] = JsonValue(prestige);
    data[std::string(InboxFields::RaidKeyCurrency)] = JsonValue(raidKeys);
    data[std::string(InboxFields::ChestID)] = JsonValue(chestIds);
    data[std::string(InboxFields::DefenderId)] = JsonValue(collectableIds);
    data[std::string(InboxFields::DefenderType)] = JsonValue(kinds);
    data[std::string(InboxFields::DefenderLevel)] = JsonValue(levels);
    data[std::string(InboxFields::DefenderAssignType)] = JsonValue(assignType);
    data[std::string(InboxFields::DefenderDuplicates)] = JsonValue(duplicates);
    return ClientMessage(InboxMessageType::CustomerSupport, -1, std::move(data), TimeSpan::FromDays(7));
}

// The command is a plain int and the parameter any JSON value, so unknown commands and unreadable
// parameters can be built to try how ProcessCommandMessage deals with them.
std::shared_ptr<ClientOnlyInboxMessage> InboxManagerHelpers::FakeCommandMessage(int command, JsonValue parameter,
                                                                                bool autoClaim, bool removeOnCollect) {
    InboxData data;
    data[std::string(InboxFields::Title)] = JsonValue("Fake Command Message");
    data[std::string(InboxFields::Command)] = JsonValue(command);
    data[std::string(InboxFields::CommandParameter)] = std::move(parameter);
    // Both switches are written out even when off. For RemoveOnCollect this matters, because
    // ClaimMessage takes an absent field as on.
    data[std::string(InboxFields::AutoClaim)] = JsonValue(autoClaim ? InboxFields::ToggleOn : InboxFields::ToggleOff);
    data[std::string(InboxFields::RemoveOnCollect)] =
        JsonValue(removeOnCollect ? InboxFields::ToggleOn : InboxFields::ToggleOff);
    return ClientMessage(InboxMessageType::CommandMessage, -1, std::move(data), TimeSpan::FromDays(7));
}

namespace {

// Builds a command message that runs as soon as it arrives and stays afterwards, so that its body
// can tell the player where the file lies and the export can be repeated.
std::shared_ptr<LocalInboxMessage> ExportMessage(std::string_view title, int command) {
    InboxData data;
    data[std::string(InboxFields::Title)] = JsonValue(title);
    data[std::string(InboxFields::Command)] = JsonValue(command);
    data[std::string(InboxFields::AutoClaim)] = JsonValue(InboxFields::ToggleOn);
    // With this off, ClaimMessage returns false after the command has run and leaves the message
    // unread, so it can be collected again until it expires.
    data[std::string(InboxFields::RemoveOnCollect)] = JsonValue(InboxFields::ToggleOff);
    data[std::string(InboxFields::Body)] =
        JsonValue("Press Collect to save Profile to device\nPress GO! to remove message from Inbox.\nSave Directory: " +
                  engine::Service<engine::IFileSystem>().DataFolder());
    auto message = std::make_shared<LocalInboxMessage>(InboxMessageType::CommandMessage, 0, 0, std::move(data));
    // Counts as a message to this player and not as one made on the device. Once it is in the
    // manager's list, a successful refresh therefore drops it, since the platform does not list
    // its GUID.
    message->SetRecipientType(MessageRecipientType::User);
    message->SetExpiryDate(IInboxMessageExtentions::CurrentServerTime() + TimeSpan::FromHours(24));
    message->SetGUID(InboxManagerHelpers::NewGuid());
    return message;
}

} // namespace

std::shared_ptr<LocalInboxMessage> InboxManagerHelpers::FakeExportKVSLocallyMessage() {
    // The number has to match ExportKVS in InboxMessageCommand, which is 2.
    return ExportMessage("Fake Export KVS Message", 2);
}

std::shared_ptr<LocalInboxMessage> InboxManagerHelpers::FakeExportGeneratorInfoLocallyMessage() {
    // The number has to match ExportGeneratorInfo in InboxMessageCommand, which is 3.
    return ExportMessage("Fake Export Generator Info Message", 3);
}

// --- The generator info export

std::string InboxManagerHelpers::DebugMultiplierString(double valueAtStart, double valueNow, double start, double end,
                                                       double now, MultiplierTypes type, bool done) {
    const DateTime startDate = ZVKTime::ToDateTime(start);
    const DateTime endDate = ZVKTime::ToDateTime(end);
    std::string range;
    // Both ends must be the extreme dates for the short form. A multiplier that is open at one end
    // only gets the full range.
    if (startDate == DateTime::MinValue() && endDate == DateTime::MaxValue()) {
        range = "Time Range: Forever/Permanent";
    } else {
        const auto side = [](DateTime date) { return Format("{0:d}@{1:t}", date, date); };
        range = Format("Time Range: ({0} , {1})", side(startDate), side(endDate));
        range += Format("\nTime Stamp: ({0} , {1})", start, end);
        range += Format("\nTime Length: {0} ({1}", TimeFormatter::TimeToString(end - start, 0), end - start);
        // Goes below zero once the multiplier has run out: an end of 100 at time 130 shows -30.
        range += Format("\nTime Remaining: {0}", end - now);
    }
    const int bits = static_cast<int>(type);
    std::string typeText = "Spell Type: " + ToString(type);
    // A type fits when it has no bit outside the mask. With a mask of 0111, the type 0101 leaves
    // nothing over and fits, while 1001 leaves 1000 and does not. A type can fit both masks, and
    // one that fits neither gets no suffix.
    const bool fitsOnline = (bits & ~static_cast<int>(MultiplierTypes::AllOnline)) == 0;
    const bool fitsOffline = (bits & ~static_cast<int>(MultiplierTypes::AllOffline)) == 0;
    if (fitsOnline || fitsOffline) {
        typeText += " - ";
        typeText += fitsOnline ? "Online" : "";
        typeText += " ";
        typeText += fitsOffline ? "Offline" : "";
    }
    // Shows each number twice, shortened as the game displays it and then in plain digits, so that
    // rounding in the first does not hide the real value.
    const auto value = [](double number) {
        return Format("{0} ({1})", NumberFormatter::CurrencyToString(number, 2, false, false),
                      Format("{0:0.##}", number));
    };
    return Format("Multiplier: {0}\nMultiplier Now: {1}\n{2}\n{3}\nIsDone: {4}", value(valueAtStart), value(valueNow),
                  typeText, range, done ? "True" : "False");
}

std::vector<std::string>
InboxManagerHelpers::DebugMultipliersString(const std::vector<MultiplierCollection::Multiplier>& list, double now) {
    std::vector<std::string> lines;
    for (const MultiplierCollection::Multiplier& multiplier : list) {
        // The value is taken at the multiplier's own start and at `now`, so a multiplier that
        // changes over time shows both.
        lines.push_back(DebugMultiplierString(multiplier->GetValue(multiplier->StartTime()), multiplier->GetValue(now),
                                              multiplier->StartTime(), multiplier->EndTime(), now, multiplier->Type(),
                                              multiplier->IsDone(now)));
    }
    return lines;
}

// Adds one entry for each timed multiplier, value and speed apart. The prefix has to be unique
// within `info`: entries under an equal key replace each other.
void InboxManagerHelpers::AddDebugMultipliers(const MultiplierCollection& value, const MultiplierCollection& speed,
                                              std::string_view prefix, double now, GeneratorInfo& info) {
    const auto add = [&](const MultiplierCollection& collection, std::string_view kind) {
        const std::vector<std::string> lines = DebugMultipliersString(collection.TimedMultipliers(), now);
        for (std::size_t index = 0; index < lines.size(); ++index) {
            // Counts from 1 and names the total, so the second of three global value multipliers
            // gets the key "Global ValueMultiplier 2/3".
            info.insert_or_assign(Format("{0} {1} {2}/{3}", prefix, kind, index + 1, lines.size()), lines[index]);
        }
    };
    add(value, "ValueMultiplier");
    add(speed, "SpeedMultiplier");
}

InboxManagerHelpers::GeneratorInfo InboxManagerHelpers::GetCurrentGeneratorInfo() {
    GeneratorInfo info;
    const DateTime now = ZVKTime::UtcNow();
    // One moment serves the whole report, so that remaining times and current values of different
    // multipliers can be compared.
    const double nowSeconds = ZVKTime::ToTimestamp(now);
    info.insert_or_assign("DateTime Collected", Format("{0:D} @ {1:T}\n{2}", now, now, nowSeconds));
    const auto generators = ManagerCollection::Get<CurrencyGeneratorManager>();
    // The report then holds just its date. That is still a valid result, which can be saved and
    // read back.
    if (!generators) {
        return info;
    }
    AddDebugMultipliers(generators->ValueMultipliers(), generators->SpeedMultipliers(), "Global", nowSeconds, info);
    // The smaller of the two counts keeps the index inside the group list, should more groups
    // count as unlocked than exist.
    const int unlocked = std::min<int>(generators->GeneratorGroupsUnlocked(), generators->Groups().size());
    for (int location = 0; location < unlocked; ++location) {
        CurrencyGeneratorGroup& group = *generators->Groups()[location];
        const std::string prefix = Vorlan::Localisation::Translate(LocalisationStrings::GetLocationName(location));
        AddDebugMultipliers(group.ValueMultipliers(), group.SpeedMultipliers(), prefix, nowSeconds, info);
        // The trophy bonus is a plain number and not a timed multiplier, so it is given a line of
        // its own, with the same value for start and now. A factor of 1 or less is left out.
        if (const double trophy = group.GetTrophyMultiplier(); trophy > 1) {
            info.insert_or_assign(Format("{0} Trophy ValueMultiplier", prefix),
                                  DebugMultiplierString(trophy, trophy, -1, std::numeric_limits<double>::max(),
                                                        nowSeconds, MultiplierTypes::Trophy, false));
        }
        for (int room = 0; room < static_cast<int>(group.Generators().size()); ++room) {
            CurrencyGenerator& generator = *group.Generators()[room];
            // Rooms that the player has not bought are left out, which keeps the report to what
            // can earn.
            if (!generator.IsPurchased()) {
                continue;
            }
            const std::string roomPrefix = Format(
                "{0} @ {1}", prefix, Vorlan::Localisation::Translate(LocalisationStrings::GetRoomName(location, room)));
            AddDebugMultipliers(generator.ValueMultipliers(), generator.SpeedMultipliers(), roomPrefix, nowSeconds,
                                info);
        }
    }
    return info;
}

// Writes two arrays in the same order, so that key and value with the same index belong together.
// GetSavedGeneratorInfo relies on this form and on these two names.
std::string InboxManagerHelpers::ToJson(const GeneratorInfo& info) {
    JsonArray keys;
    JsonArray values;
    for (const auto& [key, value] : info) {
        keys.emplace_back(key);
        values.emplace_back(value);
    }
    JsonObject object;
    object["m_keys"] = JsonValue(std::move(keys));
    object["m_values"] = JsonValue(std::move(values));
    return JSON::Serialise(JsonValue(std::move(object)));
}

// Used for display, in the log and in the report itself. The file calls take the bare file name
// instead.
std::string InboxManagerHelpers::GeneratorInfoSavePath(std::string_view fileName) {
    return engine::Service<engine::IFileSystem>().DataFolder() + "/" + std::string(fileName);
}

void InboxManagerHelpers::SaveGeneratorInfoLocally(std::string_view fileName) {
    GeneratorInfo info = GetCurrentGeneratorInfo();
    // Added before the report is turned into JSON, so the file names its own place.
    info.insert_or_assign("Save Path", GeneratorInfoSavePath(fileName));
    // Each character beyond ASCII that is still in the JSON becomes a "?", so translated room
    // names may come back changed when the file is read again. Quotes and brackets are ASCII, so
    // the structure is kept.
    const std::string ascii = ToAscii(ToJson(info));
    try {
        engine::Service<engine::IFileSystem>().WriteAtomically(
            std::string(fileName), std::span(reinterpret_cast<const std::uint8_t*>(ascii.data()), ascii.size()));
        ZVKLog::Info("Exported Generator Info to " + GeneratorInfoSavePath(fileName));
    } catch (const engine::FileError& error) {
        ZVKLog::Warning("Could not export the generator info: {0}", error.what());
    }
}

std::optional<InboxManagerHelpers::GeneratorInfo>
InboxManagerHelpers::GetSavedGeneratorInfo(std::string_view fileName) {
    auto& files = engine::Service<engine::IFileSystem>();
    try {
        // A missing file is an ordinary case, as no report may have been saved yet, and it gives
        // nothing without a log line.
        if (!files.Exists(std::string(fileName))) {
            return std::nullopt;
        }
        const std::vector<std::uint8_t> bytes = files.Read(std::string(fileName));
        const JsonValue tree =
            JSON::Deserialise(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
        const JsonArray* keys = tree["m_keys"].AsArray();
        const JsonArray* values = tree["m_values"].AsArray();
        // Nothing is returned when either array is absent, because keys without values, or the
        // reverse, make no report.
        if (!keys || !values) {
            return std::nullopt;
        }
        GeneratorInfo info;
        // Stops at the shorter array, so an entry without its partner is dropped. An item that is
        // not text is read as empty, and several empty keys fall together into one entry.
        for (std::size_t index = 0; index < keys->size() && index < values->size(); ++index) {
            info.insert_or_assign((*keys)[index].AsString().value_or(""), (*values)[index].AsString().value_or(""));
        }
        return info;
    } catch (const engine::FileError&) {
        // A file that exists but cannot be read is treated like a missing one, so the caller has a
        // single case to handle.
        return std::nullopt;
    }
}

} // namespace vusk::game
