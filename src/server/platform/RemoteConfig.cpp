/*
 * Works out which configuration resources clients should have now and keeps every published bundle
 * available by version. Resources made only of key values are read from a file at each call and
 * versioned by a digest of their texts. Bundles are built once in a process for each state of the
 * content, then matched by digest against config_payloads, which gives them their version numbers.
 * CurrentResources joins both kinds, and PayloadArchive later returns the stored bytes of a
 * version.
 */
#include "server/platform/RemoteConfig.h"

#include "base/Hash.h"
#include "base/Json.h"
#include "server/Clock.h"
#include "server/platform/ConfigBundles.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <stdexcept>

namespace vusk::server {
namespace {

namespace fs = std::filesystem;

/// Building the bundles reads every table and text, so a process builds them once for each state of the content.
/// The store alone says which version a build is.
struct BuiltContent {
    // The state of the content that the bundles were built from; Build compares it to decide
    // whether they still hold.
    std::string fingerprint;
    std::vector<ConfigBundle> bundles;
};

// Guards g_built. It is held during a build as well, so callers that arrive meanwhile wait for
// that result instead of building the same bundles again.
std::mutex g_builtMutex;
// Keyed by content directory. The shared pointers let a request go on using an older build after a
// newer one has taken its place here.
std::map<std::string, std::shared_ptr<const BuiltContent>> g_built;

std::shared_ptr<const BuiltContent> Build(const std::string& contentDir) {
    // Taken before the bundles are built. If the content changes during the build, the older
    // fingerprint is what gets kept, so the next call sees a difference and builds again.
    const std::string fingerprint = ContentFingerprint(contentDir);
    const std::lock_guard lock(g_builtMutex);
    std::shared_ptr<const BuiltContent>& built = g_built[contentDir];
    if (!built || built->fingerprint != fingerprint) {
        // If building throws, the assignment doesn't happen: the entry stays as it was, and the
        // next call tries again.
        built = std::make_shared<BuiltContent>(
            BuiltContent{fingerprint, {BuildBalancingBundle(contentDir), BuildLocalisationBundle(contentDir)}});
    }
    return built;
}

// Looks up by digest, so content that was published before gets its old number back. If contents A
// and B had versions 1 and 2, a return to A is version 1 again and not 3.
std::optional<std::int64_t> VersionOf(sql::Connection& connection, const ConfigBundle& bundle) {
    sql::Statement& find =
        connection.Prepare("SELECT version FROM config_payloads WHERE name = ? AND digest = ?").Bind(1, bundle.name);
    find.Bind(2, bundle.digest);
    std::optional<std::int64_t> version = find.Step() ? std::optional(find.Int(0)) : std::nullopt;
    find.Reset();
    return version;
}

PublishedPayload Publish(sql::Connection& connection, const ConfigBundle& bundle, std::int64_t now) {
    std::optional<std::int64_t> version = VersionOf(connection, bundle);
    // Two processes may publish one build at once; the second finds the first one's row.
    for (int attempt = 0; !version && attempt < 3; ++attempt) {
        // The maximum is worked out inside the insert, and as an aggregate it gives one row even
        // when the name has none yet, so the first version is 0 + 1 = 1. A conflict inserts
        // nothing and raises no error.
        connection
            .Prepare("INSERT INTO config_payloads (name, version, digest, crc, archive, built_at) "
                     "SELECT ?, COALESCE(MAX(version), 0) + 1, ?, ?, ?, ? FROM config_payloads WHERE name = ? "
                     "ON CONFLICT DO NOTHING")
            .Bind(1, bundle.name)
            .Bind(2, bundle.digest)
            .Bind(3, std::int64_t{bundle.crc})
            .BindBlob(4, bundle.archive)
            .Bind(5, now)
            .Bind(6, bundle.name)
            .Run();
        // Asked again because the insert may have done nothing. If another process stored the same
        // digest, this finds its number; if its number went to other content, this finds none, and
        // the next attempt starts from the new maximum.
        version = VersionOf(connection, bundle);
    }
    if (!version) {
        throw sql::Error("The bundle " + bundle.name + " could not be given a version");
    }
    return {bundle.name, *version, bundle.crc, bundle.digest};
}

// Binary mode keeps the bytes as they are. A file that can't be opened reads as an empty text, so
// callers check that it exists first.
std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return std::move(text).str();
}

/// The resources that are only key values. Their version is a digest of the values, so that a change is seen.
std::vector<ConfigResource> KeyValueResources(const std::string& contentDir) {
    const fs::path file = fs::path(contentDir) / "online" / "app-config.json";
    std::error_code error;
    // A missing file is allowed and means that there are no such resources, while one without the
    // expected structure throws.
    if (!fs::exists(file, error)) {
        return {};
    }
    const JsonValue config = JSON::Deserialise(ReadText(file));
    const JsonArray* resources = config["resources"].AsArray();
    if (!resources) {
        throw std::runtime_error(file.string() + " has no list of resources");
    }
    std::vector<ConfigResource> listed;
    for (const JsonValue& resource : *resources) {
        const std::optional<std::string> name = resource["resource_name"].AsString();
        const JsonObject* values = resource["key_values"].AsObject();
        if (!name || !values) {
            throw std::runtime_error(file.string() + " has a resource without a name or key values");
        }
        JsonObject texts;
        for (const auto& [key, value] : *values) {
            // The game takes only texts, so anything else is a mistake here, not something to drop quietly.
            texts.insert_or_assign(key, value.AsString() ? value
                                                         : throw std::runtime_error(file.string() + ": " + *name + "." +
                                                                                    key + " is not a text"));
        }
        // A long value, such as the product catalogue, is a file of its own beside this one, served as its text.
        if (const JsonObject* files = resource["key_value_files"].AsObject()) {
            for (const auto& [key, fileValue] : *files) {
                const std::optional<std::string> fileName = fileValue.AsString();
                // A name with a slash is refused, which keeps the reference to a file in the same
                // directory.
                if (!fileName || fileName->find('/') != std::string::npos ||
                    !fs::exists(file.parent_path() / *fileName)) {
                    throw std::runtime_error(file.string() + ": " + *name + "." + key + " names no file beside it");
                }
                // Files come after the plain values, so where both give the same key, the file's
                // text wins.
                texts.insert_or_assign(key, JsonValue(ReadText(file.parent_path() / *fileName)));
            }
        }
        // Worked out after the files are read in, so an edit to one of them changes the version
        // even when app-config.json stays the same. It must also precede the line below, which
        // moves the texts away.
        const std::string digest = ToHex(Sha256(AsBytes(JSON::Serialise(JsonValue(texts)))));
        listed.push_back({*name, digest.substr(0, 16), std::move(texts), std::nullopt});
    }
    return listed;
}

} // namespace

std::vector<ConfigResource> CurrentResources(sql::Connection& connection, const std::string& contentDir) {
    std::vector<ConfigResource> resources = KeyValueResources(contentDir);
    const std::shared_ptr<const BuiltContent> built = Build(contentDir);
    const std::int64_t now = SystemSeconds();
    for (const ConfigBundle& bundle : built->bundles) {
        PublishedPayload payload = Publish(connection, bundle, now);
        // Values in braces are evaluated from left to right, so the version is turned into text
        // before the payload is moved.
        resources.push_back({bundle.name, std::to_string(payload.version), {}, std::move(payload)});
    }
    return resources;
}

// Serves any version still in the table, not just the current one, so a client holding an older
// listing can finish its download. An unknown name or version gives nothing.
std::optional<Bytes> PayloadArchive(sql::Connection& connection, std::string_view name, std::int64_t version) {
    sql::Statement& find =
        connection.Prepare("SELECT archive FROM config_payloads WHERE name = ? AND version = ?").Bind(1, name);
    find.Bind(2, version);
    std::optional<Bytes> archive = find.Step() ? std::optional(find.Blob(0)) : std::nullopt;
    find.Reset();
    return archive;
}

// Carries the two values that PayloadArchive needs: version 7 of a bundle named x is at
// /payload/7/x.bundle.
std::string PayloadPath(const PublishedPayload& payload) {
    return "/payload/" + std::to_string(payload.version) + "/" + payload.name + ".bundle";
}

} // namespace vusk::server
