/*
 * Plays the part of a store: it sells items from a price list, signs a JSON record for each
 * purchase and keeps the records in a ledger file. Requests are answered by message: Send or
 * AfterWrite leads to Answer, which fills a result field and then raises OnMessage, so listeners
 * read the field while handling the message. A purchase runs from Purchase through an open sheet
 * to EndSheet, which appends to the ledger and waits for the disk. Queries renew lapsed
 * subscriptions before listing what is owned. The ledger in memory is the working copy, and
 * SaveLedger chains its background writes so that they land in order.
 */
#include "desktop/services/LocalBilling.h"

#include "base/Json.h"
#include "base/RecordSigning.h"
#include "base/Signing.h"
#include "desktop/services/LocalSheet.h"
#include "engine/Diagnostics.h"
#include "engine/Engine.h"
#include "engine/Time.h"
#include "engine/content/Content.h"
#include "engine/device/IClock.h"
#include "engine/device/IFileSystem.h"
#include "engine/device/IPreferences.h"
#include "vorlan/core/Application.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace vusk::desktop {
namespace {

constexpr std::string_view SHEET_TEMPLATE = "billing/LocalBillingSheet";

// Gives the preference key under which IsOn looks for a switch. The switch statement has no
// default case, so a compiler can warn when a new enumerator lacks its key; the return after it
// serves only values outside the enumeration.
std::string_view PreferenceOf(LocalBilling::Switch which) {
    switch (which) {
    case LocalBilling::Switch::FailPurchase: return "LocalBilling.FailPurchase";
    case LocalBilling::Switch::FailConsume: return "LocalBilling.FailConsume";
    case LocalBilling::Switch::FailQuery: return "LocalBilling.FailQuery";
    case LocalBilling::Switch::LateDelivery: return "LocalBilling.LateDelivery";
    case LocalBilling::Switch::StopRenewing: return "LocalBilling.StopRenewing";
    }
    return "";
}

// May be null when no such service is registered, so both callers test the pointer and fall back
// to "off" or to a zero offset.
engine::IPreferences* Preferences() {
    return engine::FindService<engine::IPreferences>();
}

// Records keep their JSON as text because the signature covers those exact characters. Fields are
// therefore parsed afresh on each look, and the text is never rebuilt from the parsed value.
JsonValue Parsed(const LocalBilling::Record& record) {
    return JSON::Deserialise(record.data);
}

// A record with no type compares unequal to "subs" and so counts as a one-time purchase.
bool IsSubscription(const JsonValue& data) {
    return data["type"].AsString() == std::optional<std::string>("subs");
}

} // namespace

// Builds the options from files in the given folder. If the price file yields no "products" object
// the price map stays empty, and Purchase then turns down every item as not for sale.
LocalBilling::Options LocalBilling::ReadOptions(const std::string& folder) {
    const auto read = [](const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return std::move(text).str();
    };
    Options options;
    options.shippedKeyPath = ShippedKeyPath(folder);
    options.packageName = vusk::Vorlan::Application::IDENTIFIER;
    const JsonValue prices = JSON::Deserialise(read(folder + "/billing-prices.json"));
    if (const JsonObject* products = prices["products"].AsObject()) {
        for (const auto& [id, price] : *products) {
            // Missing fields get defaults instead of dropping the product: an entry with only a
            // title is still for sale, at 0 micros in USD. An empty title is later replaced by the
            // id wherever it is shown as a title.
            options.prices[id] = {price["micros"].AsInt64().value_or(0), price["currency"].AsString().value_or("USD"),
                                  price["title"].AsString().value_or("")};
        }
    }
    return options;
}

std::string LocalBilling::ShippedKeyPath(const std::string& folder) {
    return folder + "/billing-stand-in-key.pem";
}

LocalBilling::LocalBilling(std::shared_ptr<engine::IFileSystem> files, Options options)
    : m_files(std::move(files)), m_options(std::move(options)) {
    // A key handed in through the options wins, and then neither the data folder nor the shipped
    // file is consulted for one.
    if (m_options.privateKeyPem.empty()) {
        m_options.privateKeyPem = LoadOrMakeKey(*m_files, m_options.shippedKeyPath, engine::LogWarning);
    }
    LoadLedger();
}

// Waiting for the latest write is enough, since each write waits for the one before it. The writes
// hold their own copies and never touch this object; the wait makes sure the last state has been
// dealt with before the object goes.
LocalBilling::~LocalBilling() {
    if (m_lastWrite.valid()) {
        m_lastWrite.wait();
    }
}

// Returns the key kept in the data folder or, if there is none yet, copies the shipped one there
// and returns it. The kept copy comes first so that records signed in earlier runs and new ones
// share a key even if the shipped file changes.
std::string LocalBilling::LoadOrMakeKey(engine::IFileSystem& files, const std::string& shippedKeyPath,
                                        const std::function<void(std::string_view)>& warn) {
    const std::string path(KEY_PATH);
    try {
        if (files.Exists(path)) {
            const std::vector<std::uint8_t> bytes = files.Read(path);
            return std::string(bytes.begin(), bytes.end());
        }
    } catch (const engine::FileError& error) {
        // A kept key that exists but cannot be read ends the search with an empty result. Going on
        // to the shipped key would overwrite the kept one.
        warn(error.what());
        return {};
    }
    std::ifstream in(shippedKeyPath, std::ios::binary);
    std::ostringstream shipped;
    shipped << in.rdbuf();
    const std::string key = std::move(shipped).str();
    // A missing shipped file reads as empty text. Returning here keeps an empty key from being
    // stored, which every later run would then find and use.
    if (key.empty()) {
        return key;
    }
    // The data folder's files are the owner's alone; written whole and moved into place, as the ledger is. A key that
    // cannot be kept still signs for this run.
    const std::string temporary = path + ".new";
    try {
        auto file = files.Create(temporary);
        file->Append({reinterpret_cast<const std::uint8_t*>(key.data()), key.size()});
        file->Sync();
        // The file is let go before the move, as some platforms refuse to move a file that is
        // still open.
        file.reset();
        files.Move(temporary, path);
    } catch (const engine::FileError& error) {
        warn(error.what());
    }
    return key;
}

std::string LocalBilling::PriceText(const Price& price) {
    // Rounds micros to the nearest cent, halves upwards, in whole numbers: 4990000 gives 499 and
    // so "4.99", while 1995000 gives 200 and so "2.00". The %02 in the format keeps 5 cents as
    // ".05".
    const std::int64_t cents = (price.micros + 5000) / 10000;
    char text[64];
    std::snprintf(text, sizeof text, "%lld.%02lld", static_cast<long long>(cents / 100),
                  static_cast<long long>(cents % 100));
    // Currencies other than these two are shown by their code and a space, as in "GBP 4.99".
    const std::string symbol = price.currency == "USD" ? "$" : price.currency == "EUR" ? "€" : price.currency + " ";
    return symbol + text;
}

// A switch is on if either source says so. Setting it to false in m_switches does not override a
// preference of 1; it only lets the preference decide.
bool LocalBilling::IsOn(Switch which) const {
    if (const auto set = m_switches.find(which); set != m_switches.end() && set->second) {
        return true;
    }
    const engine::IPreferences* preferences = Preferences();
    return preferences && preferences->GetInt(PreferenceOf(which), 0) == 1;
}

// Unix time in seconds, shifted by a preference. Purchases, renewals and expiry all take their
// time from here, so a larger offset lets subscriptions lapse or renew without waiting.
double LocalBilling::Now() const {
    const auto* clock = engine::FindService<engine::IClock>();
    const engine::IPreferences* preferences = Preferences();
    const double offset = preferences ? preferences->GetInt("LocalBilling.ClockOffset", 0) : 0;
    return (clock ? clock->UnixSeconds() : 0) + offset;
}

// Queues an answer for a later frame. With no engine it is delivered before Send returns, so
// callers must have their own state settled before calling.
void LocalBilling::Send(std::string message, std::function<void(LocalBilling&)> fill) {
    // The service answers on a later frame, each answer with its own data.
    auto deliver = [this, message = std::move(message), fill = std::move(fill), alive = Token()]() mutable {
        if (alive.IsAlive()) {
            Answer(std::move(message), std::move(fill));
        }
    };
    if (engine::Engine::Exists()) {
        engine::Engine::Current().Post(std::move(deliver));
    } else {
        deliver();
    }
}

void LocalBilling::Answer(std::string message, std::function<void(LocalBilling&)> fill) {
    if (fill) {
        // Filled before the message is raised, since the message carries only its name. The next
        // answer of the same kind overwrites the field.
        fill(*this);
    }
    OnMessage.Raise(m_messageObject, message);
}

void LocalBilling::LoadLedger() {
    m_ledger.clear();
    if (!m_files->Exists(std::string(LEDGER_PATH))) {
        return;
    }
    const std::vector<std::uint8_t> bytes = m_files->Read(std::string(LEDGER_PATH));
    const JsonValue ledger =
        JSON::Deserialise(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    // The counter is stored with the records so that order numbers go on rising across runs.
    // Without a stored value it starts at 1.
    m_nextOrder = ledger["nextOrder"].AsInt64().value_or(1);
    if (const JsonArray* records = ledger["records"].AsArray()) {
        for (const JsonValue& record : *records) {
            // A record without a "delivered" field counts as delivered, and one without "consumed"
            // as still owned.
            m_ledger.push_back({record["data"].AsString().value_or(""), record["signature"].AsString().value_or(""),
                                record["consumed"].AsBool().value_or(false),
                                record["delivered"].AsBool().value_or(true)});
        }
    }
}

// Turns the ledger into text on the calling thread and writes it on another. The future gives true
// once the file is in place and false if the write failed. Because the text is a snapshot, the
// ledger may change freely while the write runs.
std::shared_future<bool> LocalBilling::SaveLedger() {
    JsonArray records;
    for (const Record& record : m_ledger) {
        JsonObject entry;
        entry["data"] = record.data;
        entry["signature"] = record.signature;
        entry["consumed"] = record.consumed;
        entry["delivered"] = record.delivered;
        records.push_back(std::move(entry));
    }
    JsonObject ledger;
    ledger["nextOrder"] = m_nextOrder;
    ledger["records"] = std::move(records);
    std::string text = JSON::Serialise(JsonValue(std::move(ledger)), true);
    // Each write holds the whole ledger as it stood when asked for, and waits for the one before it, so that the file
    // only ever moves forward and no two writes share the file beside it.
    auto write = [files = m_files, before = m_lastWrite, text = std::move(text)] {
        if (before.valid()) {
            before.wait();
        }
        // Written whole beside the old one and moved over it, so that a kill leaves one or the other.
        const std::string temporary = std::string(LEDGER_PATH) + ".new";
        try {
            auto file = files->Create(temporary);
            file->Append({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
            file->Sync();
            file.reset();
            files->Move(temporary, std::string(LEDGER_PATH));
            return true;
        } catch (const engine::DiskFull&) {
            // The saved game tells the player of a full disk.
            return false;
        } catch (const engine::FileError& error) {
            engine::LogWarning(error.what());
            return false;
        }
    };
    // The last future of a std::async task blocks when destroyed. The new task holds a copy of the
    // earlier future, so replacing m_lastWrite here does not stall the caller.
    m_lastWrite = std::async(std::launch::async, std::move(write)).share();
    return m_lastWrite;
}

namespace {

/// An answer that waits for a write of the ledger, checked at the start of each frame.
struct WaitingAnswer {
    // A raw pointer that may be used only after the token beside it has been found alive.
    LocalBilling* billing;
    LifeToken alive;
    double due;
    std::shared_future<bool> write;
    std::function<void(LocalBilling&, bool)> then;
};

// Posts a check that posts itself again on each frame until the due time has passed. If the
// billing object dies meanwhile, the chain stops and the answer is never given.
void CheckAtNextFrame(WaitingAnswer waiting) {
    engine::Engine::Current().Post([waiting = std::move(waiting)] {
        if (!waiting.alive.IsAlive()) {
            return;
        }
        if (engine::Time::UnscaledNow() < waiting.due) {
            CheckAtNextFrame(waiting);
            return;
        }
        // Blocks the frame if the write is still running at the due time, so "then" always gets
        // the real outcome.
        waiting.then(*waiting.billing, waiting.write.get());
    });
}

} // namespace

// Calls "then" with the result of the write. With no engine there are no frames to wait for, so it
// blocks on the write and calls "then" before returning.
void LocalBilling::AfterWrite(std::shared_future<bool> write, std::function<void(LocalBilling&, bool)> then) {
    if (!engine::Engine::Exists()) {
        then(*this, write.get());
        return;
    }
    // The answer waits a fixed while of the game's time, then for whatever of the write is left.
    CheckAtNextFrame({this, Token(), engine::Time::UnscaledNow() + WRITE_SECONDS, std::move(write), std::move(then)});
}

// Compares the parsed order id, so a record without one never matches. The pointer is for
// immediate use, as adding records may move them.
LocalBilling::Record* LocalBilling::FindOrder(const std::string& orderId) {
    for (Record& record : m_ledger) {
        if (Parsed(record)["orderId"].AsString() == orderId) {
            return &record;
        }
    }
    return nullptr;
}

// Builds and signs a record but does not add it to the ledger; the caller does that. Each call
// uses up an order number, even if the record is later discarded.
LocalBilling::Record LocalBilling::MakeRecord(const std::string& storeId, bool isSubscription, double start) {
    JsonObject data;
    data["packageName"] = m_options.packageName;
    data["orderId"] = "LOCAL." + std::to_string(m_nextOrder++) + "." + NewNonce().substr(0, 8);
    data["productId"] = storeId;
    data["developerPayload"] = "";
    data["type"] = isSubscription ? "subs" : "inapp";
    data["purchaseState"] = 0;
    // This field is in milliseconds while the two subscription timestamps are in seconds: a start
    // of 1700000000.5 gives 1700000000500 here and 1700000000 there.
    data["purchaseTime"] = static_cast<std::int64_t>(std::floor(start * 1000));
    data["purchaseToken"] = NewNonce();
    if (isSubscription) {
        data["start_timestamp"] = static_cast<std::int64_t>(std::floor(start));
        data["expiry_timestamp"] = static_cast<std::int64_t>(std::floor(start + SUBSCRIPTION_SECONDS));
    }
    Record record;
    // Serialised once, and the signature is made over this very text. Changing the data afterwards
    // would leave the signature without a match.
    record.data = JSON::Serialise(JsonValue(std::move(data)));
    record.signature = SignRecord(m_options.privateKeyPem, record.data).value_or("");
    return record;
}

void LocalBilling::Init(bool /*debug*/, const std::string& messageObjectName) {
    // Set before the first Send, because without an engine the answers go out at once and carry
    // this name.
    m_messageObject = messageObjectName;
    Send("RequestOnIAPSupported");
    Send("RequestOnSubsSupported");
}

void LocalBilling::RequestProductInfo(const std::vector<std::string>& oneTimeIds,
                                      const std::vector<std::string>& subscriptionIds) {
    ProductInfo info;
    const auto describe = [this](const std::string& id, std::string_view type) -> std::optional<std::string> {
        const auto price = m_options.prices.find(id);
        // Ids without a price are left out of the answer, so it may list fewer products than were
        // asked for.
        if (price == m_options.prices.end()) {
            return std::nullopt;
        }
        JsonObject detail;
        detail["productId"] = id;
        detail["title"] = price->second.title.empty() ? id : price->second.title;
        detail["price"] = PriceText(price->second);
        detail["type"] = std::string(type);
        detail["description"] = price->second.title;
        detail["price_currency_code"] = price->second.currency;
        detail["price_amount_micros"] = price->second.micros;
        return JSON::Serialise(JsonValue(std::move(detail)));
    };
    for (const std::string& id : oneTimeIds) {
        if (auto detail = describe(id, "inapp")) {
            info.iap.push_back(std::move(*detail));
        }
    }
    for (const std::string& id : subscriptionIds) {
        if (auto detail = describe(id, "subs")) {
            info.subs.push_back(std::move(*detail));
        }
    }
    Send("RequestProductInfoReceived",
         [info = std::move(info)](LocalBilling& billing) { billing.m_productInfo = info; });
}

// Checks that the purchase may go ahead and opens the sheet; nothing is recorded until EndSheet.
// Each refusal is sent as a failure message and leaves an already open sheet as it was.
void LocalBilling::Purchase(const std::string& storeId, bool isSubscription) {
    const auto fail = [this](std::string reason) {
        Send("RequestPurchaseFailed",
             [reason = std::move(reason)](LocalBilling& billing) { billing.m_purchaseFailed = reason; });
    };
    const auto price = m_options.prices.find(storeId);
    if (m_sheetOpen) {
        fail("Another purchase is under way.");
        return;
    }
    if (price == m_options.prices.end()) {
        fail("The item is not for sale.");
        return;
    }
    if (IsOn(Switch::FailPurchase)) {
        fail("The local billing service is failing purchases.");
        return;
    }
    // The flag, not the visible sheet, marks a purchase under way. Without an engine or the
    // template no sheet is shown, and ConfirmSheet or CancelSheet settles the purchase instead.
    // Only one can be open because the id and kind are held in single fields.
    m_sheetOpen = true;
    m_sheetStoreId = storeId;
    m_sheetIsSubscription = isSubscription;
    if (engine::Engine::Exists() &&
        engine::Content::FindDocument(std::string("templates/") + std::string(SHEET_TEMPLATE))) {
        const std::string title = price->second.title.empty() ? storeId : price->second.title;
        m_sheet =
            &LocalSheet::Open(SHEET_TEMPLATE, title, PriceText(price->second), [this, alive = Token()](bool confirmed) {
                if (alive.IsAlive()) {
                    EndSheet(confirmed);
                }
            });
    }
}

bool LocalBilling::ConfirmSheet() {
    if (!m_sheetOpen) {
        return false;
    }
    EndSheet(true);
    return true;
}

bool LocalBilling::CancelSheet() {
    if (!m_sheetOpen) {
        return false;
    }
    EndSheet(false);
    return true;
}

void LocalBilling::EndSheet(bool confirmed) {
    // Lowered before anything else, since cancelling the sheet below can call back into this
    // method. That second call finds the flag down and returns, so a confirmed purchase is not
    // also cancelled.
    if (!std::exchange(m_sheetOpen, false)) {
        return;
    }
    // Ended here rather than on the sheet: the sheet goes as well, and its own answer finds the purchase settled.
    if (LocalSheet* sheet = std::exchange(m_sheet, nullptr).Get()) {
        sheet->Cancel();
    }
    if (!confirmed) {
        Send("RequestPurchaseFailed",
             [](LocalBilling& billing) { billing.m_purchaseFailed = "The purchase was cancelled."; });
        return;
    }
    Record record = MakeRecord(m_sheetStoreId, m_sheetIsSubscription, Now());
    const bool late = IsOn(Switch::LateDelivery);
    record.delivered = !late;
    m_ledger.push_back(record);
    // Paid for: on disk before the game hears of it, and before the sheet is gone, as the service keeps a payment
    // whatever becomes of the game. A purchase that cannot be recorded is not made.
    if (!SaveLedger().get()) {
        m_ledger.pop_back();
        Send("RequestPurchaseFailed",
             [](LocalBilling& billing) { billing.m_purchaseFailed = "The purchase could not be recorded."; });
        return;
    }
    // The game is told of a failure although the record is in the ledger, marked undelivered. A
    // later QueryPurchases hands it over and marks it delivered.
    if (late) {
        Send("RequestPurchaseFailed", [](LocalBilling& billing) {
            billing.m_purchaseFailed = "The purchase is pending; it will be delivered later.";
        });
        return;
    }
    Send("RequestPurchaseSuccess",
         [record](LocalBilling& billing) { billing.m_singlePurchase = {record.data, record.signature}; });
}

// Adds the records for periods that have run out since the last query and tells whether there were
// any. The caller must save the ledger if so.
bool LocalBilling::RenewSubscriptions() {
    if (IsOn(Switch::StopRenewing)) {
        return false;
    }
    const double now = Now();
    bool renewed = false;
    // A subscription runs on from the end of its latest record, as long as it is not stopped.
    std::map<std::string, double> latestExpiry;
    // The latest expiry is gathered first and records are added in a second loop, because adding
    // to the ledger while walking it could invalidate the walk. Taking the maximum means one
    // subscription with many past records is renewed only from its newest.
    for (const Record& record : m_ledger) {
        const JsonValue data = Parsed(record);
        if (IsSubscription(data)) {
            const std::string id = data["productId"].AsString().value_or("");
            latestExpiry[id] = std::max(latestExpiry[id], data["expiry_timestamp"].AsDouble().value_or(0));
        }
    }
    for (auto [id, expiry] : latestExpiry) {
        // One record is added for each missed period, without gaps. With a period of 100, an
        // expiry of 1000 and a present of 1250, records start at 1000, 1100 and 1200, and the last
        // runs to 1300. An expiry equal to the present is renewed too, as the query counts it as
        // ended.
        while (expiry <= now) {
            m_ledger.push_back(MakeRecord(id, true, expiry));
            expiry += SUBSCRIPTION_SECONDS;
            renewed = true;
        }
    }
    return renewed;
}

// Lists what is owned now: running subscriptions and one-time purchases not yet consumed. The
// latter come back on every query until consumed, which lets a game that stopped midway finish the
// job.
void LocalBilling::QueryPurchases() {
    if (IsOn(Switch::FailQuery)) {
        Send("RequestPurchaseInfoFailed", [](LocalBilling& billing) {
            billing.m_purchaseInfoFailed = "The local billing service is failing queries.";
        });
        return;
    }
    // Comes before the listing, or a subscription that had just lapsed would be missing from it.
    const bool renewed = RenewSubscriptions();
    PurchasesInfo info;
    const double now = Now();
    bool delivered = false;
    for (Record& record : m_ledger) {
        const JsonValue data = Parsed(record);
        if (IsSubscription(data)) {
            const double start = data["start_timestamp"].AsDouble().value_or(0);
            const double expiry = data["expiry_timestamp"].AsDouble().value_or(0);
            // The period includes its start but not its end, so of two records that meet at 1000
            // only the later one counts at 1000. Starts in the future can occur when the clock
            // offset is lowered after a renewal.
            if (start > now || expiry <= now) {
                continue;
            }
        } else if (record.consumed) {
            continue;
        }
        // Notes whether a late purchase is being handed over for the first time, as that changes
        // the ledger and calls for a write.
        delivered = delivered || !record.delivered;
        record.delivered = true;
        // The two lists run in parallel: a signature belongs to the data at the same index, so
        // they must grow together.
        info.purchaseDataList.push_back(record.data);
        info.purchaseSignatureList.push_back(record.signature);
    }
    auto fill = [info = std::move(info)](LocalBilling& billing) { billing.m_purchasesInfo = info; };
    // With nothing changed there is nothing to write, and the answer need not wait for the disk.
    if (!renewed && !delivered) {
        Send("RequestPurchaseInfoReceived", std::move(fill));
        return;
    }
    // What the game is told it owns is on disk first; should the write fail, the next query tells it again.
    AfterWrite(SaveLedger(), [fill = std::move(fill)](LocalBilling& billing, bool /*landed*/) {
        billing.Answer("RequestPurchaseInfoReceived", fill);
    });
}

// Marks a one-time purchase as used up. The token, product and order must all match the same
// record; a subscription never matches and ends as "No such purchase".
void LocalBilling::Consume(const std::string& purchaseToken, const std::string& storeId, const std::string& orderId) {
    const auto fail = [this](std::string reason) {
        Send("RequestConsumeFailed",
             [reason = std::move(reason)](LocalBilling& billing) { billing.m_consumeFailed = reason; });
    };
    if (IsOn(Switch::FailConsume)) {
        fail("The local billing service is failing consumption.");
        return;
    }
    for (Record& record : m_ledger) {
        const JsonValue data = Parsed(record);
        if (data["purchaseToken"].AsString() == purchaseToken && data["productId"].AsString() == storeId &&
            data["orderId"].AsString() == orderId && !IsSubscription(data)) {
            if (record.consumed) {
                fail("The purchase was consumed already.");
                return;
            }
            // Set before the write so that the saved text includes it. Until the answer comes, a
            // second call for the same purchase is refused and queries leave it out.
            record.consumed = true;
            // Consumed only once that is recorded, or the next start would offer the purchase again.
            AfterWrite(SaveLedger(), [purchaseToken, storeId, orderId](LocalBilling& billing, bool landed) {
                if (!landed) {
                    // The record is looked up again by order id because a reference kept from the
                    // loop might not survive records added while the write was under way. Clearing
                    // the flag makes the purchase owned again, so it can be consumed anew.
                    if (Record* kept = billing.FindOrder(orderId)) {
                        kept->consumed = false;
                    }
                    billing.Answer("RequestConsumeFailed", [](LocalBilling& billing) {
                        billing.m_consumeFailed = "The consumption could not be recorded.";
                    });
                    return;
                }
                billing.Answer("RequestConsumeSuccess", [purchaseToken, storeId, orderId](LocalBilling& billing) {
                    billing.m_consumeData = {purchaseToken, storeId, orderId};
                });
            });
            return;
        }
    }
    fail("No such purchase.");
}

} // namespace vusk::desktop
