/*
 * Keeps an account's saved games as versioned files and answers requests for them by callback.
 * Open, Read and FetchAll go through Serve, and Commit through a post of its own; both paths meet
 * in Take, which runs a request at once or queues it behind a commit. BeginCommit hands the
 * writing to a thread, and AnswerCommitWhenLanded collects the result and drains the queue. Delete
 * stays outside the queue and acts at once. A game has to be opened before it is read or
 * committed.
 */
#include "desktop/services/LocalSavedGames.h"

#include "base/Format.h"
#include "base/Hash.h"
#include "base/Json.h"
#include "base/Numbers.h"
#include "engine/Diagnostics.h"
#include "engine/Engine.h"
#include "engine/Time.h"
#include "engine/device/IClock.h"

#include <algorithm>

// A version is ACCOUNT/NAME@REVISION.save: a line of JSON that describes it, and then its data. Its cover lies beside
// it as a .png.

namespace vusk::desktop {

using platform::SavedGameMetadata;
using platform::SavedGameStatus;
using platform::SavedGameVersion;

namespace {

constexpr std::string_view SAVE = ".save";
constexpr std::string_view COVER = ".png";

/// The revision of a saved game that has never been committed.
constexpr std::int64_t NO_REVISION = 0;

std::optional<SavedGameMetadata> ParseFileName(std::string_view file) {
    const std::size_t at = file.find('@');
    if (at == std::string_view::npos || !file.ends_with(SAVE)) {
        return std::nullopt;
    }
    const auto revision = ParseInt64(file.substr(at + 1, file.size() - SAVE.size() - at - 1));
    // The upper bound leaves NextRevision room to add its step without overflowing.
    if (!revision || *revision <= NO_REVISION || *revision > std::int64_t{1} << 60) {
        return std::nullopt;
    }
    return SavedGameMetadata{.fileName = std::string(file.substr(0, at)), .revision = *revision};
}

// Name and revision are left out of the line, as the file's own name carries them.
Bytes Encode(const SavedGameMetadata& metadata, const Bytes& data) {
    const std::string line = JSON::Serialise(JsonObject{{"description", metadata.description},
                                                        {"secondsPlayed", metadata.secondsPlayed},
                                                        {"lastModified", metadata.lastModified}});
    Bytes file(line.begin(), line.end());
    file.push_back('\n');
    file.insert(file.end(), data.begin(), data.end());
    return file;
}

// The metadata passed in supplies name and revision; the line fills in the rest, with an empty
// text or 0 for a missing field.
SavedGameVersion Decode(SavedGameMetadata metadata, const Bytes& file) {
    // The first newline ends the description, so the data after it may hold newlines of its own.
    // Without a newline the whole file is taken as the description and the data is empty.
    const auto lineEnd = std::ranges::find(file, '\n');
    const JsonValue line = JSON::Deserialise(std::string(file.begin(), lineEnd));
    metadata.description = line["description"].AsString().value_or("");
    metadata.secondsPlayed = line["secondsPlayed"].AsInt().value_or(0);
    metadata.lastModified = line["lastModified"].AsInt64().value_or(0);
    return {std::move(metadata), Bytes(lineEnd == file.end() ? lineEnd : lineEnd + 1, file.end())};
}

} // namespace

// Names become parts of paths. Shutting out '/' and a leading '.' keeps them within the account's
// folder, and shutting out '@' keeps ParseFileName's split at the right place.
bool LocalSavedGames::IsPlainName(std::string_view name) {
    // The parameter is unsigned because isalnum is undefined for negative values, which a plain
    // char can hold.
    const auto isPlain = [](unsigned char c) { return std::isalnum(c) || c == '.' || c == '-' || c == '_'; };
    return !name.empty() && name.front() != '.' && std::ranges::all_of(name, isPlain);
}

void LocalSavedGames::SetFailing(Request request, bool failing) {
    if (failing) {
        m_failing.insert(request);
    } else {
        m_failing.erase(request);
    }
}

LocalSavedGames::~LocalSavedGames() {
    // The commit's thread uses m_cloud by reference, so it has to end before the members go.
    WaitForCommit();
}

// The order decides which error wins: with no account, even a malformed request gets
// AuthenticationError.
std::optional<SavedGameStatus> LocalSavedGames::Refusal(Request request, bool isWellFormed) const {
    if (m_account.empty()) {
        return SavedGameStatus::AuthenticationError;
    }
    if (!isWellFormed) {
        return SavedGameStatus::BadInputError;
    }
    if (m_failing.contains(request)) {
        return SavedGameStatus::TimeoutError;
    }
    return std::nullopt;
}

namespace {

/// Runs the work of a request, and tells how it went.
template <class Work>
SavedGameStatus Attempt(Work&& work) {
    // A full disk is caught ahead of the general case so that it is not logged here as well; both
    // give InternalError.
    try {
        work();
        return SavedGameStatus::Success;
    } catch (const engine::DiskFull&) {
        // The saved game tells of a full disk.
        return SavedGameStatus::InternalError;
    } catch (const std::exception& exception) {
        engine::LogWarning(Format("The local stand-in for saved games failed. {0}", exception.what()));
        return SavedGameStatus::InternalError;
    }
}

} // namespace

// Whether the request is well formed is settled by the caller beforehand, but Refusal looks at the
// account and the failures only when the request's turn comes. On failure the answer gets a
// default Result.
template <class Result, class Work>
void LocalSavedGames::Serve(Request request, bool isWellFormed, std::function<void(SavedGameStatus, Result)> answer,
                            Work work) {
    engine::Engine::Current().Post([=, this, alive = Token()] {
        if (!alive.IsAlive()) {
            return;
        }
        Take([=, this] {
            Result result{};
            SavedGameStatus status = Refusal(request, isWellFormed).value_or(SavedGameStatus::Success);
            if (status == SavedGameStatus::Success) {
                status = Attempt([&] { result = work(); });
            }
            answer(status, std::move(result));
        });
    });
}

void LocalSavedGames::Take(std::function<void()> request) {
    // Looking at the queue too keeps a new request from overtaking those still waiting while the
    // queue is drained.
    if (m_commit.valid() || !m_waiting.empty()) {
        m_waiting.push_back(std::move(request));
        return;
    }
    request();
}

// Only waits: the result, or the exception, stays in m_commit for AnswerCommitWhenLanded to
// collect.
void LocalSavedGames::WaitForCommit() const {
    if (m_commit.valid()) {
        m_commit.wait();
    }
}

// Settles conflicts by leaving one version of the game. With none on disk it still succeeds,
// giving revision 0, which Read answers with no bytes and a commit has nothing to replace for.
void LocalSavedGames::Open(const std::string& fileName, ConflictResolver resolve, MetadataCallback onOpened) {
    Serve(Request::Open, IsPlainName(fileName), std::move(onOpened), [=, this] {
        SavedGameVersion kept{{.fileName = fileName}};
        for (const SavedGameMetadata& version : ListVersions(fileName)) {
            SavedGameVersion other = ReadVersion(version);
            // Versions come oldest first. With revisions 5 and 9, the first pass swaps 5 into kept
            // and the blank is ignored by RemoveVersion; then resolve compares 5 with 9, and
            // Unmerged keeps 9 and removes 5, while another choice removes 9.
            if (kept.metadata.revision == NO_REVISION || resolve(kept, other) == Choice::Unmerged) {
                std::swap(kept, other);
            }
            RemoveVersion(other.metadata);
        }
        kept.metadata.isOpen = true;
        return kept.metadata;
    });
}

void LocalSavedGames::Read(const SavedGameMetadata& game, std::function<void(SavedGameStatus, Bytes)> onRead) {
    Serve(Request::Read, game.isOpen && IsPlainName(game.fileName), std::move(onRead),
          [=, this] { return game.revision == NO_REVISION ? Bytes() : ReadVersion(game).data; });
}

void LocalSavedGames::Commit(const SavedGameMetadata& game, platform::SavedGameUpdate update, Bytes data,
                             MetadataCallback onCommitted) {
    // The data is moved along rather than copied: a saved game can be large.
    engine::Engine::Current().Post([this, alive = Token(), game, update = std::move(update), data = std::move(data),
                                    onCommitted = std::move(onCommitted)]() mutable {
        if (alive.IsAlive()) {
            Take([this, game, update = std::move(update), data = std::move(data),
                  onCommitted = std::move(onCommitted)]() mutable {
                BeginCommit(game, std::move(update), std::move(data), std::move(onCommitted));
            });
        }
    });
}

void LocalSavedGames::BeginCommit(const SavedGameMetadata& game, platform::SavedGameUpdate update, Bytes data,
                                  MetadataCallback onCommitted) {
    if (const auto refusal = Refusal(Request::Commit, game.isOpen && IsPlainName(game.fileName))) {
        onCommitted(*refusal, {});
        return;
    }
    SavedGameMetadata next;
    // Listing the folder for the next revision can throw, so it is guarded too; a failure here is
    // answered before a thread starts.
    const SavedGameStatus named = Attempt([&] {
        next = {.fileName = game.fileName,
                .description = update.description,
                .secondsPlayed = update.secondsPlayed,
                .lastModified = SaturatingCast<std::int64_t>(engine::Service<engine::IClock>().UnixSeconds()),
                .revision = NextRevision(game.fileName)};
    });
    if (named != SavedGameStatus::Success) {
        onCommitted(named, {});
        return;
    }
    // The thread is given only names and bytes: it touches nothing of this but the folder, which no other request
    // reads or writes until the commit has landed.
    std::vector<std::string> replaced;
    if (game.revision != NO_REVISION) {
        replaced = {PathOf(game, SAVE), PathOf(game, COVER)};
    }
    // The order matters. A version counts only by its .save, so the cover goes first and a listed
    // version has its cover. The replaced files go last: a failed write throws before them and
    // leaves the old version in place. Stopping in between leaves two versions, which Open
    // resolves.
    m_commit = std::async(std::launch::async, [&cloud = m_cloud, coverPath = PathOf(next, COVER),
                                               cover = std::move(update.coverPng), savePath = PathOf(next, SAVE),
                                               file = Encode(next, data), replaced = std::move(replaced)] {
                   if (!cover.empty()) {
                       cloud.WriteAtomically(coverPath, cover);
                   }
                   cloud.WriteAtomically(savePath, file);
                   for (const std::string& path : replaced) {
                       cloud.Remove(path);
                   }
               }).share();
    AnswerCommitWhenLanded(engine::Time::UnscaledNow() + COMMIT_SECONDS, std::move(next), std::move(onCommitted));
}

// Posts itself again until the due time, so an answer never comes sooner than COMMIT_SECONDS after
// the start. If the writing takes longer still, get blocks until it ends, and rethrows its
// exception into Attempt.
void LocalSavedGames::AnswerCommitWhenLanded(double due, SavedGameMetadata next, MetadataCallback onCommitted) {
    engine::Engine::Current().Post([=, this, alive = Token()] {
        if (!alive.IsAlive()) {
            return;
        }
        if (engine::Time::UnscaledNow() < due) {
            AnswerCommitWhenLanded(due, next, onCommitted);
            return;
        }
        // Emptying m_commit first lets the loop below run the queue, since a valid one means a
        // commit is under way.
        const SavedGameStatus status = Attempt([commit = std::exchange(m_commit, {})] { commit.get(); });
        onCommitted(status, status == SavedGameStatus::Success ? next : SavedGameMetadata{});
        // A callback may destroy this object, hence the check on each turn. A queued commit makes
        // m_commit valid again, which stops the loop and leaves the rest for that commit's own
        // answer.
        while (alive.IsAlive() && !m_commit.valid() && !m_waiting.empty()) {
            const std::function<void()> request = std::move(m_waiting.front());
            m_waiting.pop_front();
            request();
        }
    });
}

void LocalSavedGames::ShowChooser(ChooserOptions options,
                                  std::function<void(std::optional<SavedGameMetadata>)> onClosed) {
    FetchAll([=, this](SavedGameStatus status, std::vector<SavedGameMetadata> games) {
        if (status != SavedGameStatus::Success || !m_chooser) {
            onClosed(std::nullopt);
            return;
        }
        // FetchAll sorts by name, so the cut keeps the first names, not the latest games.
        games.resize(std::min<std::size_t>(games.size(), options.maxDisplayed));
        m_chooser(options, std::move(games), onClosed);
    });
}

void LocalSavedGames::FetchAll(std::function<void(SavedGameStatus, std::vector<SavedGameMetadata>)> onFetched) {
    Serve(Request::FetchAll, true, std::move(onFetched), [this] {
        std::vector<SavedGameMetadata> games;
        for (const SavedGameMetadata& version : ListVersions()) {
            // Revisions of a name stand together in rising order, so the newest replaces the one
            // before: a@3, a@7, b@2 gives a@7 and b@2. Unlike Open, nothing is removed from disk.
            if (!games.empty() && games.back().fileName == version.fileName) {
                games.pop_back();
            }
            games.push_back(ReadVersion(version).metadata);
        }
        return games;
    });
}

void LocalSavedGames::Delete(const SavedGameMetadata& game) {
    if (m_account.empty()) {
        return;
    }
    // A commit that is being written lands first, so that none of its files outlives the deletion.
    WaitForCommit();
    try {
        // Goes by name alone, so every revision is removed, whichever one the caller holds.
        for (const SavedGameMetadata& version : ListVersions(game.fileName)) {
            RemoveVersion(version);
        }
    } catch (const engine::FileError& error) {
        engine::LogWarning(error.what());
    }
}

std::vector<SavedGameMetadata> LocalSavedGames::ListVersions() {
    std::vector<SavedGameMetadata> versions;
    for (const std::string& file : m_cloud.List(m_account)) {
        if (auto version = ParseFileName(file)) {
            versions.push_back(std::move(*version));
        }
    }
    // Open, FetchAll and NextRevision rely on this order, by name and then by rising revision.
    std::ranges::sort(versions, {}, [](const SavedGameMetadata& v) { return std::tie(v.fileName, v.revision); });
    return versions;
}

std::vector<SavedGameMetadata> LocalSavedGames::ListVersions(const std::string& fileName) {
    std::vector<SavedGameMetadata> versions = ListVersions();
    std::erase_if(versions, [&](const SavedGameMetadata& version) { return version.fileName != fileName; });
    return versions;
}

SavedGameVersion LocalSavedGames::ReadVersion(const SavedGameMetadata& version) {
    return Decode(version, m_cloud.Read(PathOf(version, SAVE)));
}

void LocalSavedGames::RemoveVersion(const SavedGameMetadata& version) {
    if (version.revision != NO_REVISION) {
        // The .save goes first: if the second removal fails, the leftover cover is not listed as a
        // version.
        m_cloud.Remove(PathOf(version, SAVE));
        m_cloud.Remove(PathOf(version, COVER));
    }
}

// The random step keeps two processes that commit at the same moment from taking the same name.
std::int64_t LocalSavedGames::NextRevision(const std::string& fileName) {
    const std::vector<SavedGameMetadata> versions = ListVersions(fileName);
    std::array<std::uint8_t, 2> step;
    StrongRandomBytes(step);
    // The step is between 1 and 65536, so the new revision sorts after those listed. With 7 as the
    // newest and random bytes 1 and 4, it is 7 + 1 + 256 + 4 = 268.
    return (versions.empty() ? NO_REVISION : versions.back().revision) + 1 + step[0] * 256 + step[1];
}

// Uses the account of the moment, which is why BeginCommit works its paths out before the thread
// starts.
std::string LocalSavedGames::PathOf(const SavedGameMetadata& version, std::string_view extension) const {
    return Format("{0}/{1}@{2}{3}", m_account, version.fileName, version.revision, extension);
}

} // namespace vusk::desktop
