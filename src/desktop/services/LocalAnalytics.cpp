/*
 * Writes analytics, attribution and social events as lines of JSON to capped local files. The
 * service classes turn their calls into JsonObjects and hand them to a JsonLinesFile, which
 * appends them, cuts the file when it would pass its cap, and absorbs file errors. Engine events
 * and transactions are refused until that service is initialised; attribution must be initialised
 * and then started before it records events or purchases. Receipts and signatures are reduced to
 * their lengths before they reach a file.
 */
#include "desktop/services/LocalAnalytics.h"

#include "base/Bytes.h"
#include "base/Json.h"
#include "engine/scene/Scenes.h"

namespace vusk::desktop {
namespace {

// The view borrows the vector's bytes and is valid only while that vector lives.
std::string_view AsText(const std::vector<std::uint8_t>& bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

/// What a purchase's proof holds is the player's own: the file tells only whether there was one, and how long.
std::string Withheld(std::string_view proof) {
    // An empty proof stays empty, while one of 1200 bytes becomes "(1200 bytes withheld)".
    return proof.empty() ? "" : "(" + std::to_string(proof.size()) + " bytes withheld)";
}

JsonValue ToJson(const platform::IEngineAnalytics::Parameter& value) {
    // Visiting the variant builds the JsonValue from the type actually held, so the parameter
    // needs no conversion to text first.
    return std::visit([](const auto& held) { return JsonValue(held); }, value);
}

} // namespace

JsonLinesFile::JsonLinesFile(std::shared_ptr<engine::IFileSystem> files, std::string name, std::size_t capBytes)
    : m_files(std::move(files)), m_name(std::move(name)), m_capBytes(capBytes) {}

// Appends while the line fits and otherwise rewrites the file with its newer part and the line.
// m_size mirrors the file's length between calls, so anything else that wrote to the same file
// would make the cap check wrong.
void JsonLinesFile::Write(const JsonObject& line) {
    const std::string text = JSON::Serialise(JsonValue(line)) + "\n";
    try {
        // The file is read only to learn its size, once, and again when it is cut.
        if (!m_size) {
            m_size = m_files->Exists(m_name) ? m_files->Read(m_name).size() : 0;
        }
        // A file may fill its cap exactly: with a cap of 1000 and 990 bytes stored, a line of 10
        // is appended and one of 11 causes a cut.
        if (*m_size + text.size() <= m_capBytes) {
            m_files->OpenForAppend(m_name)->Append(AsBytes(text));
            *m_size += text.size();
            return;
        }
        // Copied into a string because the vector that Read returns is gone at the end of this
        // statement, and a view of it would dangle.
        const std::string earlier = std::string(AsText(m_files->Read(m_name)));
        // Keeps the newer half, from the start of a line.
        std::size_t start = earlier.size() / 2;
        // For "aaaa\nbbbb\ncccc\n", 15 bytes, the search starts at 7, finds the break at 9 and
        // keeps "cccc\n". Without a break after the middle nothing is kept, so no partial line
        // starts the new file.
        start = earlier.find('\n', start);
        std::string kept = start == std::string::npos ? "" : earlier.substr(start + 1);
        kept += text;
        // If the kept half and the new line are still too long together, the new line stands
        // alone. A line that is longer than the cap by itself leaves the file empty.
        if (kept.size() > m_capBytes) {
            kept = text.size() <= m_capBytes ? text : "";
        }
        // The new content is written beside the old file and then moved over it, so a failed write
        // leaves the earlier lines in place.
        const std::string fresh = m_name + ".new";
        m_files->Create(fresh)->Append(AsBytes(kept));
        m_files->Move(fresh, m_name);
        m_size = kept.size();
    } catch (const engine::FileError&) {
        // A failed write may have changed the file's length, so the next call measures it again
        // instead of relying on the old figure.
        m_size.reset();
        // As a device that cannot reach the service: the line is gone, and nobody is told. A full disk has its own
        // word to the player.
        ++m_lostLines;
    }
}

LocalEngineAnalytics::LocalEngineAnalytics(std::shared_ptr<engine::IFileSystem> files, std::size_t capBytes)
    : m_file(std::move(files), FILE_NAME, capBytes) {}

// Puts the name of the call and its fields side by side in one object. A field named "call" would
// replace the call's name, so callers must not pass one.
void LocalEngineAnalytics::Record(std::string_view call, JsonObject line) {
    JsonObject record{{"call", JsonValue(call)}};
    for (auto& [name, value] : line) {
        record.insert_or_assign(name, std::move(value));
    }
    m_file.Write(record);
}

platform::IEngineAnalytics::Result LocalEngineAnalytics::CustomEvent(std::string_view name,
                                                                     const Parameters& parameters) {
    // Counted before the check, so m_eventCalls includes the refused events as well.
    ++m_eventCalls;
    if (!m_isInitialised) {
        ++m_refusedCalls;
        return Result::NotInitialized;
    }
    JsonObject values;
    for (const auto& [key, value] : parameters) {
        values.insert_or_assign(key, ToJson(value));
    }
    Record("CustomEvent", {{"name", JsonValue(name)}, {"parameters", JsonValue(std::move(values))}});
    return Result::Ok;
}

platform::IEngineAnalytics::Result LocalEngineAnalytics::Transaction(std::string_view productId, Decimal amount,
                                                                     std::string_view currencyCode,
                                                                     std::string_view receipt,
                                                                     std::string_view signature) {
    // A refused transaction adds to m_refusedCalls but not to m_eventCalls, which counts custom
    // events alone.
    if (!m_isInitialised) {
        ++m_refusedCalls;
        return Result::NotInitialized;
    }
    Record("Transaction", {{"productId", JsonValue(productId)},
                           {"amount", JsonValue(amount.ToString())},
                           {"currency", JsonValue(currencyCode)},
                           {"receipt", JsonValue(Withheld(receipt))},
                           {"signature", JsonValue(Withheld(signature))}});
    return Result::Ok;
}

// Like the experiment and timer calls below, this is recorded whether or not the service has been
// initialised.
void LocalEngineAnalytics::SetUserId(std::string_view userId) {
    Record("SetUserId", {{"userId", JsonValue(userId)}});
}

void LocalEngineAnalytics::BeginExperiment(std::string_view name) {
    Record("BeginExperiment", {{"name", JsonValue(name)}});
}

void LocalEngineAnalytics::EndExperiment() {
    Record("EndExperiment", {});
}

void LocalEngineAnalytics::StartTimer(std::string_view name) {
    Record("StartTimer", {{"name", JsonValue(name)}});
}

void LocalEngineAnalytics::StopTimer() {
    Record("StopTimer", {});
}

// Writes session changes and events to the file of the LocalCloudAnalytics that made it. It holds
// that file by reference, so it must not be used after its owner is gone.
class LocalCloudAnalytics::FileManager final : public platform::ICloudAnalytics::Manager {
public:
    explicit FileManager(JsonLinesFile& file) : m_file(file) {}

    void PauseSession() override { m_file.Write({{"session", JsonValue("pause")}}); }
    void ResumeSession() override { m_file.Write({{"session", JsonValue("resume")}}); }

    void RecordEvent(const platform::ICloudAnalytics::CustomEvent& event) override {
        JsonObject attributes;
        for (const auto& [name, value] : event.attributes) {
            // Chosen by the start of the attribute's name, with case counting: "ReceiptData" would
            // be withheld, but "receiptData" would be written out in full.
            attributes.insert_or_assign(name, JsonValue(name.starts_with("Receipt") ? Withheld(value) : value));
        }
        JsonObject metrics;
        for (const auto& [name, value] : event.metrics) {
            metrics.insert_or_assign(name, JsonValue(value));
        }
        m_file.Write({{"eventType", JsonValue(event.eventType)},
                      {"attributes", JsonValue(std::move(attributes))},
                      {"metrics", JsonValue(std::move(metrics))}});
    }

    void RecordEvent(const platform::ICloudAnalytics::MonetizationEvent& event) override {
        m_file.Write({{"eventType", JsonValue("_monetization.purchase")},
                      {"productId", JsonValue(event.productId)},
                      {"itemPrice", JsonValue(event.itemPrice)},
                      {"formattedItemPrice", JsonValue(event.formattedItemPrice)},
                      {"quantity", JsonValue(event.quantity)},
                      {"currency", JsonValue(event.currency)},
                      {"transactionId", JsonValue(event.transactionId)},
                      {"store", JsonValue(event.store)}});
    }

private:
    JsonLinesFile& m_file;
};

LocalCloudAnalytics::LocalCloudAnalytics(std::shared_ptr<engine::IFileSystem> files, std::size_t capBytes)
    : m_file(std::move(files), FILE_NAME, capBytes) {}

// Defined here, after FileManager, because deleting a manager needs its complete type.
LocalCloudAnalytics::~LocalCloudAnalytics() = default;

platform::ICloudAnalytics::Manager* LocalCloudAnalytics::GetOrCreateManager(std::string_view applicationId,
                                                                            const Credentials& /*credentials*/,
                                                                            std::string_view region,
                                                                            const ManagerConfig& config) {
    // The first call fixes the manager and writes its settings. Later calls get the same one,
    // whatever arguments they pass, and write nothing. The pointer returned stays owned by this
    // object.
    if (!m_manager) {
        m_manager = std::make_unique<FileManager>(m_file);
        m_file.Write({{"manager", JsonValue(applicationId)},
                      {"region", JsonValue(region)},
                      {"sessionTimeoutSeconds", JsonValue(config.sessionTimeoutSeconds)}});
    }
    return m_manager.get();
}

LocalAttribution::LocalAttribution(std::shared_ptr<engine::IFileSystem> files, std::size_t capBytes)
    : m_file(std::move(files), FILE_NAME, capBytes) {}

void LocalAttribution::Initialise(std::string_view devKey, std::string_view applicationId, std::string receiverNode) {
    m_isInitialised = true;
    m_receiverNode = std::move(receiverNode);
    // The key is the application's: the file says only whether one was given.
    m_file.Write({{"initialise", JsonValue(applicationId)}, {"hasDevKey", JsonValue(!devKey.empty())}});
}

void LocalAttribution::Start() {
    // Start needs the receiver that Initialise stores, so an earlier call is counted as dropped
    // and has to be made again.
    if (!m_isInitialised) {
        ++m_droppedCalls;
        return;
    }
    m_isStarted = true;
    m_file.Write({{"start", JsonValue(true)}, {"debug", JsonValue(m_isDebug)}});
    // The answer goes to the receiver's node as a message, and its content is the same
    // ORGANIC_INSTALL on every start.
    engine::Scenes::PostMessage(m_receiverNode, "onConversionDataSuccess", ORGANIC_INSTALL);
}

void LocalAttribution::TrackInAppEvent(std::string_view name, const Values& values) {
    // Events that come before Start are counted and dropped, not queued for later.
    if (!m_isStarted) {
        ++m_droppedCalls;
        return;
    }
    JsonObject written;
    for (const auto& [key, value] : values) {
        written.insert_or_assign(key, JsonValue(value));
    }
    m_file.Write({{"event", JsonValue(name)}, {"values", JsonValue(std::move(written))}});
}

// Checks nothing about the purchase: it records the price and currency, with only the lengths of
// the signature and purchase data. The public key and the extras are ignored.
void LocalAttribution::ValidateAndTrackPurchase(std::string_view /*publicKey*/, std::string_view signature,
                                                std::string_view purchaseData, std::string_view price,
                                                std::string_view currency, const Values& /*extras*/) {
    if (!m_isStarted) {
        ++m_droppedCalls;
        return;
    }
    m_file.Write({{"purchase", JsonValue(price)},
                  {"currency", JsonValue(currency)},
                  {"signature", JsonValue(Withheld(signature))},
                  {"purchaseData", JsonValue(Withheld(purchaseData))}});
}

LocalSocialAppEvents::LocalSocialAppEvents(std::shared_ptr<engine::IFileSystem> files, std::size_t capBytes)
    : m_file(std::move(files), FILE_NAME, capBytes) {}

// Needs no initialising or starting first: each call goes straight to the file.
void LocalSocialAppEvents::LogAppEvent(std::string_view name) {
    m_file.Write({{"appEvent", JsonValue(name)}});
}

} // namespace vusk::desktop
