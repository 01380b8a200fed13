/*
 * Runs sign-ins, reports and screens as work that Answer posts to the engine, so callers hear the
 * result later and never from within their own call. The work checks the sign-in when it runs, not
 * when it was asked for. Records lie in the account's folder, one JSON object per file, and are
 * read afresh for each report or screen.
 */
#include "desktop/services/LocalGameServices.h"

#include "base/Bytes.h"
#include "base/Json.h"
#include "engine/Diagnostics.h"
#include "engine/Engine.h"
#include "engine/device/IPreferences.h"

namespace vusk::desktop {

namespace {

constexpr std::string_view ACHIEVEMENTS_FILE = "achievements.json";
constexpr std::string_view SCORES_FILE = "scores.json";

/// The preference that lets this device sign in silently.
constexpr std::string_view CONSENT_KEY = "LocalGameServices.SignedIn";

} // namespace

// The saved games are built on *m_cloud, so m_cloud must stay declared before them. The account is
// checked because PathOf makes it a folder name.
LocalGameServices::LocalGameServices(std::shared_ptr<engine::IFileSystem> cloud, std::string account)
    : m_cloud(std::move(cloud)), m_account(std::move(account)), m_savedGames(*m_cloud) {
    if (!LocalSavedGames::IsPlainName(m_account)) {
        throw std::invalid_argument("An account's name may hold only letters, digits, dots, hyphens and underscores");
    }
}

// A silent sign-in succeeds only where an earlier one left the consent key; the key's presence
// counts, not its value. A sign-in that is not silent leaves it.
void LocalGameServices::Authenticate(bool silent, Completion onDone) {
    Answer(std::move(onDone), [this, silent] {
        auto& preferences = engine::Service<engine::IPreferences>();
        if (silent && !preferences.HasKey(CONSENT_KEY)) {
            return false;
        }
        preferences.SetInt(CONSENT_KEY, 1);
        m_isAuthenticated = true;
        m_savedGames.SetAccount(m_account);
        return true;
    });
}

// Takes effect at once, so reports already posted but not yet run are answered with false.
void LocalGameServices::SignOut() {
    engine::Service<engine::IPreferences>().DeleteKey(CONSENT_KEY);
    m_isAuthenticated = false;
    m_savedGames.SetAccount("");
}

void LocalGameServices::ReportProgress(const std::string& achievementId, double percent, Completion onDone) {
    Report(ACHIEVEMENTS_FILE, achievementId, percent, std::move(onDone));
}

void LocalGameServices::ShowAchievements() {
    Show("GAME_SERVICES_ACHIEVEMENTS", ACHIEVEMENTS_FILE);
}

void LocalGameServices::ReportScore(const std::string& leaderboardId, std::int64_t score, Completion onDone) {
    Report(SCORES_FILE, leaderboardId, static_cast<double>(score), std::move(onDone));
}

void LocalGameServices::ShowLeaderboards() {
    Show("GAME_SERVICES_LEADERBOARDS", SCORES_FILE);
}

// The token is tested first, since both the switch and the work use this object. If it has gone,
// the callback still runs, with false.
void LocalGameServices::Answer(Completion onDone, std::function<bool()> work) {
    engine::Engine::Current().Post([=, this, alive = Token()] {
        bool success = false;
        try {
            success = alive.IsAlive() && !m_isFailing && work();
        } catch (const engine::DiskFull&) {
            // The saved game tells of a full disk, and the answer says that the work was not done.
        } catch (const engine::FileError& error) {
            engine::LogWarning(error.what());
        }
        if (onDone) {
            onDone(success);
        }
    });
}

// Keeps the highest value: 40 followed by 25 leaves 40, writes nothing and still succeeds. The
// contains test lets a first report of 0 be stored. The view is captured without its text, so
// `file` must outlive the call, as the constants do.
void LocalGameServices::Report(std::string_view file, const std::string& id, double value, Completion onDone) {
    Answer(std::move(onDone), [=, this] {
        if (!m_isAuthenticated) {
            return false;
        }
        Records records = ReadRecords(file);
        if (!records.contains(id) || records[id] < value) {
            records[id] = value;
            JsonObject object;
            for (const auto& [name, best] : records) {
                object[name] = best;
            }
            m_cloud->WriteAtomically(PathOf(file), AsBytes(JSON::Serialise(object, true)));
        }
        return true;
    });
}

void LocalGameServices::Show(const std::string& title, std::string_view file) {
    Answer(nullptr, [=, this] {
        if (m_isAuthenticated) {
            OnShow.Raise(title, ReadRecords(file));
        }
        return m_isAuthenticated;
    });
}

// A missing file, or one whose top level is no object, gives no records; an entry that is not a
// number counts as 0.
LocalGameServices::Records LocalGameServices::ReadRecords(std::string_view file) {
    Records records;
    if (m_cloud->Exists(PathOf(file))) {
        const JsonValue stored = JSON::Deserialise(AsText(m_cloud->Read(PathOf(file))));
        for (const auto& [id, best] : stored.AsObject() ? *stored.AsObject() : JsonObject()) {
            records[id] = best.AsDouble().value_or(0);
        }
    }
    return records;
}

} // namespace vusk::desktop
