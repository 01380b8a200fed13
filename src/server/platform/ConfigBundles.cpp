/*
 * Packs the content folders into the two bundles and fingerprints the files they come from.
 * YamlFiles lists a folder in sorted order, ReadFile loads each file whole, and Seal closes the
 * archive and computes its checksums. The sorted order keeps the entries in the same sequence
 * however the file system lists them. The fingerprint also covers files under strings that the
 * localisation bundle leaves out, so it can change while both bundles stay the same.
 */
#include "server/platform/ConfigBundles.h"

#include "base/Hash.h"
#include "base/Inflate.h"
#include "server/platform/ZipWriter.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>

namespace vusk::server {
namespace {

namespace fs = std::filesystem;

/// The YAML files below a folder, by their path relative to it, in a fixed order.
std::map<std::string, fs::path> YamlFiles(const fs::path& folder) {
    std::map<std::string, fs::path> files;
    std::error_code error;
    // A folder that does not exist counts as an empty one, not as a failure.
    if (!fs::is_directory(folder, error)) {
        return files;
    }
    for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        if (it->is_regular_file(error) && it->path().extension() == ".yaml") {
            // The generic form has forward slashes on every platform, which the slash count in
            // BuildLocalisationBundle depends on.
            files.emplace(fs::relative(it->path(), folder).generic_string(), it->path());
        }
    }
    // A failed increment also turns the iterator into the end, so only the error code tells a
    // broken walk from a finished one.
    if (error) {
        throw std::runtime_error("Cannot read the content in " + folder.string() + ": " + error.message());
    }
    return files;
}

Bytes ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // Tests the input stream, not the text stream: an empty file sets the fail bit of the latter
    // alone and is read as zero bytes.
    if (!in) {
        throw std::runtime_error("Cannot read " + path.string());
    }
    const std::string bytes = std::move(text).str();
    return Bytes(bytes.begin(), bytes.end());
}

ConfigBundle Seal(std::string name, ZipWriter& writer) {
    ConfigBundle bundle{.name = std::move(name), .archive = writer.Finish()};
    // Both checksums are taken over the finished archive, so Finish has to come first.
    bundle.crc = Crc32(bundle.archive);
    const Sha256Digest digest = Sha256(bundle.archive);
    bundle.digest = ToHex(digest);
    return bundle;
}

} // namespace

ConfigBundle BuildBalancingBundle(const fs::path& content) {
    std::map<std::string, fs::path> tables;
    for (const auto& [relative, path] : YamlFiles(content / "data")) {
        const std::string name = path.filename().string();
        // The archive has no folders, so data/a/Items.yaml and data/b/Items.yaml would collide. On
        // a clash emplace keeps the first entry, which lets the message name both paths.
        if (const auto [known, added] = tables.emplace(name, path); !added) {
            throw std::runtime_error("Two tables are called " + name + ": " + known->second.string() + " and " +
                                     path.string());
        }
    }
    ZipWriter writer;
    for (const auto& [name, path] : tables) {
        writer.Add(name, ReadFile(path));
    }
    return Seal("BalancingData", writer);
}

ConfigBundle BuildLocalisationBundle(const fs::path& content) {
    ZipWriter writer;
    for (const auto& [relative, path] : YamlFiles(content / "strings")) {
        // Only a feature's folder holds texts.
        if (std::ranges::count(relative, '/') == 1) {
            // "shop/en.yaml" has one slash and is packed as "strings/shop/en.yaml"; "en.yaml" and
            // "shop/old/en.yaml" are skipped.
            writer.Add("strings/" + relative, ReadFile(path));
        }
    }
    return Seal("LocalisationData", writer);
}

std::string ContentFingerprint(const fs::path& content) {
    // By the bytes, not the times: a table rewritten within the same tick must still count as changed.
    Bytes listing;
    for (const char* folder : {"data", "strings"}) {
        for (const auto& [relative, path] : YamlFiles(content / folder)) {
            // The name goes in beside the digest, so a renamed file changes the result even when
            // its bytes do not.
            const std::string name = std::string(folder) + "/" + relative + "\n";
            const Sha256Digest digest = Sha256(ReadFile(path));
            listing.insert(listing.end(), name.begin(), name.end());
            listing.insert(listing.end(), digest.begin(), digest.end());
        }
    }
    return ToHex(Sha256(listing));
}

} // namespace vusk::server
