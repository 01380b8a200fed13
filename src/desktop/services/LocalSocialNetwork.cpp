/*
 * Answers log-ins and graph calls from two folders: the data folder, which keeps this player's id,
 * token and record of posts, and the shared network folder, which keeps a file for each user and
 * each token. Signing in writes the token to both, and API then serves a call only while the
 * network folder still knows that token. Results go back through the engine's Post and are dropped
 * if this object has gone by the time they run.
 */
#include "desktop/services/LocalSocialNetwork.h"

#include "base/Json.h"
#include "base/Signing.h"
#include "base/SocialTokens.h"
#include "desktop/services/LocalSheet.h"
#include "engine/Engine.h"
#include "engine/content/Content.h"
#include "engine/device/IPreferences.h"
#include "vorlan/localisation/Localisation.h"

#include <filesystem>
#include <fstream>

namespace vusk::desktop {
namespace {

namespace fs = std::filesystem;

// PermissionsReply reports these as granted whatever a log-in asked for, while SignIn's reply
// echoes the permissions that were passed to it.
constexpr const char* PERMISSIONS[] = {"public_profile", "user_friends"};

std::string Text(const std::vector<std::uint8_t>& bytes) {
    return {bytes.begin(), bytes.end()};
}

// A view, not a copy: the text must outlive the use of the span.
std::span<const std::uint8_t> Bytes(const std::string& text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

/// The network's files are its owner's alone, as the data folders are.
void WriteOwnerOnly(const fs::path& path, const std::string& content) {
    fs::create_directories(path.parent_path());
    // The folder is closed to other users before the file is written, so they cannot reach the
    // content in the moment before the file gets its own permissions.
    fs::permissions(path.parent_path(), fs::perms::owner_all, fs::perm_options::replace);
    {
        // The stream lives only in this block, so the content is flushed and the file closed
        // before its permissions change.
        std::ofstream file(path, std::ios::binary | std::ios::trunc);
        file << content;
    }
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::replace);
}

// The value of a person's "picture" key, an object whose data holds a url. MeReply and
// FriendsReply share it, so a person has the same shape in both.
JsonValue Picture() {
    JsonObject data;
    data["url"] = JsonValue("");
    JsonObject picture;
    picture["data"] = JsonValue(std::move(data));
    return JsonValue(std::move(picture));
}

} // namespace

// Takes up the log-in of an earlier run. The token is read but not checked with the network, so
// IsLoggedIn tells only that a token is held; TokenIsLive tells whether it still works.
LocalSocialNetwork::LocalSocialNetwork(std::shared_ptr<engine::IFileSystem> dataFolder, std::string networkFolder)
    : m_dataFolder(std::move(dataFolder)), m_networkFolder(std::move(networkFolder)) {
    try {
        if (m_dataFolder->Exists(TOKEN_FILE)) {
            if (std::string token = Text(m_dataFolder->Read(TOKEN_FILE)); !token.empty()) {
                m_token = std::move(token);
            }
        }
    } catch (const engine::FileError&) {
        // A token that cannot be read is no log-in.
    }
}

// Read from the preferences each time, so a change of the switch holds from the next request on.
bool LocalSocialNetwork::IsFailing() const {
    return engine::Service<engine::IPreferences>().GetInt(FAIL_SWITCH, 0) == 1;
}

// Hands the result to the engine's Post instead of calling back from here. This object may be
// destroyed before the closure runs, so the closure carries a Token to test, and it touches no
// member. An empty callback is allowed.
void LocalSocialNetwork::AnswerLater(Answer onDone, platform::SocialResult result) {
    engine::Engine::Current().Post([onDone = std::move(onDone), result = std::move(result), alive = Token()] {
        if (alive.IsAlive() && onDone) {
            onDone(result);
        }
    });
}

void LocalSocialNetwork::Init(std::function<void()> onInitComplete) {
    engine::Engine::Current().Post([this, onInitComplete = std::move(onInitComplete), alive = Token()] {
        if (!alive.IsAlive()) {
            return;
        }
        // Set before the callback, which may ask IsInitialized.
        m_initialized = true;
        if (onInitComplete) {
            onInitComplete();
        }
    });
}

// Looks in memory, then in USER_FILE, and makes an id only when neither gives one that IsUserId
// accepts. Replacing the id makes this data folder a new user of the network, since its file under
// "users" is named by the id.
const std::string& LocalSocialNetwork::UserId() {
    if (!m_userId.empty()) {
        return m_userId;
    }
    try {
        if (m_dataFolder->Exists(USER_FILE)) {
            m_userId = Text(m_dataFolder->Read(USER_FILE));
        }
    } catch (const engine::FileError&) {
        m_userId.clear();
    }
    if (!SocialTokens::IsUserId(m_userId)) {
        // The first 16 characters of a nonce, saved at once so that the next run is the same user.
        m_userId = NewNonce().substr(0, 16);
        m_dataFolder->WriteAtomically(USER_FILE, Bytes(m_userId));
    }
    return m_userId;
}

// The last part of the data folder's path is the name: "/data/second" gives "second". A path that
// ends in a slash has no last part and gives "Player".
std::string LocalSocialNetwork::UserName() const {
    const std::string name = fs::path(m_dataFolder->DataFolder()).filename().string();
    return name.empty() ? "Player" : name;
}

// Looks the token up in the network folder on every call and remembers no answer, so a token whose
// file Revoke has deleted counts as dead although m_token still holds it.
bool LocalSocialNetwork::TokenIsLive() const {
    return m_token && SocialTokens::UserOf(m_networkFolder, *m_token).has_value();
}

// The order of the checks matters: the switch or a lack of a network folder fails the log-in, a
// live token is handed out again, and only then is the player asked. A revoked token falls through
// to the sheet, so access has to be granted anew.
void LocalSocialNetwork::LogInWithReadPermissions(const std::vector<std::string>& permissions, Answer onDone) {
    if (IsFailing() || m_networkFolder.empty()) {
        AnswerLater(std::move(onDone), {.error = "The local social network is failing log-ins."});
        return;
    }
    // A player who let the game in before is not asked again while the access lasts.
    if (TokenIsLive()) {
        // This reply carries the token alone, without the granted_permissions that SignIn adds.
        JsonObject reply;
        reply["access_token"] = JsonValue(*m_token);
        AnswerLater(std::move(onDone), {.rawResult = JSON::Serialise(JsonValue(std::move(reply)))});
        return;
    }
    // LocalSheet::Open has no way to report a missing template, so it is looked for here, where
    // the caller can still be given an error.
    if (!engine::Content::FindDocument(std::string("templates/") + CONSENT_TEMPLATE)) {
        AnswerLater(std::move(onDone), {.error = "The local social network has no consent sheet."});
        return;
    }
    const std::string body = Vorlan::Localisation::TranslateWithParameter("LOCAL_SOCIAL_CONSENT", {UserName()});
    // The sheet outlives this call and may outlive this object, so the closure copies the
    // permissions, takes over the callback and holds a Token. If this object has gone when the
    // player answers, the caller hears nothing.
    LocalSheet::Open(CONSENT_TEMPLATE, {}, body,
                     [this, permissions, onDone = std::move(onDone), alive = Token()](bool allowed) mutable {
                         if (!alive.IsAlive()) {
                             return;
                         }
                         if (!allowed) {
                             // A cancelled log-in is no error: the player is simply not logged in.
                             AnswerLater(std::move(onDone), {.rawResult = R"({"cancelled":true})"});
                             return;
                         }
                         SignIn(permissions, std::move(onDone));
                     });
}

// Writes the network's files first and the data folder's copy last, so a failure on the way leaves
// no new token for the next start to read. m_token changes only when all three writes have
// succeeded; after a failure it is what it was before.
void LocalSocialNetwork::SignIn(const std::vector<std::string>& permissions, Answer onDone) {
    const std::string token = NewNonce();
    try {
        // The user's file is named by the id and holds the name, which FriendsReply of the other
        // data folders reads. The token's file leads the other way, from the token to the id.
        WriteOwnerOnly(fs::path(m_networkFolder) / "users" / UserId(), UserName());
        WriteOwnerOnly(fs::path(m_networkFolder) / SocialTokens::FileOf(token), UserId());
        m_dataFolder->WriteAtomically(TOKEN_FILE, Bytes(token));
    } catch (const std::exception& error) {
        AnswerLater(std::move(onDone),
                    {.error = std::string("The local social network could not sign in: ") + error.what()});
        return;
    }
    m_token = token;
    JsonArray granted;
    for (const std::string& permission : permissions) {
        granted.emplace_back(permission);
    }
    JsonObject reply;
    reply["access_token"] = JsonValue(token);
    reply["granted_permissions"] = JsonValue(std::move(granted));
    AnswerLater(std::move(onDone), {.rawResult = JSON::Serialise(JsonValue(std::move(reply)))});
}

void LocalSocialNetwork::LogOut() {
    m_token.reset();
    try {
        m_dataFolder->Remove(TOKEN_FILE);
    } catch (const engine::FileError&) {
        // The next start reads the token again and finds it refused.
    }
}

// Deletes only the network's file for the token. m_token and TOKEN_FILE stay, so IsLoggedIn
// remains true while API begins to refuse calls. With no token or no network folder there is
// nothing to do, and a file already gone is no error.
void LocalSocialNetwork::Revoke() {
    if (!m_token || m_networkFolder.empty()) {
        return;
    }
    std::error_code ignored;
    fs::remove(fs::path(m_networkFolder) / SocialTokens::FileOf(*m_token), ignored);
}

std::string LocalSocialNetwork::MeReply() {
    JsonObject me;
    me["id"] = JsonValue(UserId());
    me["name"] = JsonValue(UserName());
    me["picture"] = Picture();
    // PermissionsReply gives text; it is parsed again so that it nests as an object and not as one
    // quoted string.
    me["permissions"] = JSON::Deserialise(PermissionsReply());
    return JSON::Serialise(JsonValue(std::move(me)));
}

std::string LocalSocialNetwork::FriendsReply() {
    JsonArray friends;
    std::error_code error;
    // With the error code, a "users" folder that does not exist gives an empty range, and so an
    // empty list of friends instead of an exception.
    for (const fs::directory_entry& entry : fs::directory_iterator(fs::path(m_networkFolder) / "users", error)) {
        const std::string id = entry.path().filename().string();
        // The folder lists this user too, who is no friend of their own. Names that are not user
        // ids are passed over, so a stray file does not become a person.
        if (id == UserId() || !SocialTokens::IsUserId(id)) {
            continue;
        }
        std::ifstream file(entry.path());
        std::string name;
        std::getline(file, name);
        JsonObject person;
        person["id"] = JsonValue(id);
        person["name"] = JsonValue(name);
        person["picture"] = Picture();
        friends.emplace_back(std::move(person));
    }
    JsonObject reply;
    reply["data"] = JsonValue(std::move(friends));
    return JSON::Serialise(JsonValue(std::move(reply)));
}

std::string LocalSocialNetwork::PermissionsReply() {
    JsonArray data;
    for (const char* permission : PERMISSIONS) {
        JsonObject entry;
        entry["permission"] = JsonValue(permission);
        entry["status"] = JsonValue("granted");
        data.emplace_back(std::move(entry));
    }
    JsonObject reply;
    reply["data"] = JsonValue(std::move(data));
    return JSON::Serialise(JsonValue(std::move(reply)));
}

void LocalSocialNetwork::API(const std::string& path, platform::SocialHttpMethod method,
                             const std::map<std::string, std::string>& /*params*/, const platform::SocialForm* form,
                             Answer onDone) {
    if (IsFailing()) {
        AnswerLater(std::move(onDone), {.error = "The local social network is failing calls."});
        return;
    }
    if (!TokenIsLive()) {
        AnswerLater(std::move(onDone), {.error = "The access token is not valid: it was revoked or never given."});
        return;
    }
    // Routes are compared whole, so the query is cut off first: "/v2.0/me/friends?limit=5" is
    // served as "/v2.0/me/friends", and the limit has no effect. Without a question mark find
    // gives npos, and substr keeps the whole path.
    const std::string route = path.substr(0, path.find('?'));
    if (route == "/v2.0/me" && method == platform::SocialHttpMethod::GET) {
        AnswerLater(std::move(onDone), {.rawResult = MeReply()});
    } else if (route == "/v2.0/me/friends" && method == platform::SocialHttpMethod::GET) {
        AnswerLater(std::move(onDone), {.rawResult = FriendsReply()});
    } else if (route == "/v2.0/me/permissions" && method == platform::SocialHttpMethod::GET) {
        AnswerLater(std::move(onDone), {.rawResult = PermissionsReply()});
    } else if (route == "/v2.0/me/photos" && method == platform::SocialHttpMethod::POST) {
        // Only recorded: nothing is posted.
        JsonObject photo;
        // The form may be null or lack either part, which is recorded as an empty message or as 0
        // bytes. Of the pictures, only the size of the first is kept.
        photo["message"] = JsonValue(form && form->texts.contains("message") ? form->texts.at("message") : "");
        photo["bytes"] = JsonValue(form && !form->binaries.empty() ? form->binaries.front().bytes.size() : 0);
        Record("photo", JSON::Serialise(JsonValue(std::move(photo))));
        AnswerLater(std::move(onDone), {.rawResult = R"({"id":"local"})"});
    } else {
        AnswerLater(std::move(onDone), {.error = "The local social network does not serve " + route});
    }
}

void LocalSocialNetwork::FeedShare(const platform::SocialFeedShare& share, Answer onDone) {
    JsonObject post;
    post["to"] = JsonValue(share.toId);
    post["link"] = JsonValue(share.link);
    post["name"] = JsonValue(share.linkName);
    Record("feed", JSON::Serialise(JsonValue(std::move(post))));
    AnswerLater(std::move(onDone), {.rawResult = R"({"posted":false})"});
}

void LocalSocialNetwork::AppRequest(const platform::SocialAppRequest& request, Answer onDone) {
    JsonArray to;
    for (const std::string& recipient : request.to) {
        to.emplace_back(recipient);
    }
    JsonObject recorded;
    recorded["message"] = JsonValue(request.message);
    recorded["data"] = JsonValue(request.data);
    // Copied here, because the reply below needs the same list and takes it by move.
    recorded["to"] = JsonValue(to);
    Record("app_request", JSON::Serialise(JsonValue(std::move(recorded))));
    JsonObject reply;
    // This id is made for the reply alone and is not in the record, so a recorded request cannot
    // be found by it.
    reply["request"] = JsonValue("local-" + NewNonce().substr(0, 8));
    reply["to"] = JsonValue(std::move(to));
    AnswerLater(std::move(onDone), {.rawResult = JSON::Serialise(JsonValue(std::move(reply)))});
}

// Appends one object to a line, such as {"kind":"photo","what":{...}}. The line is joined as text,
// because json is serialised already: json must be a valid value without line breaks, and kind
// must need no escaping.
void LocalSocialNetwork::Record(const std::string& kind, const std::string& json) {
    try {
        const auto file = m_dataFolder->OpenForAppend(REQUESTS_FILE);
        const std::string line = R"({"kind":")" + kind + R"(","what":)" + json + "}\n";
        file->Append(Bytes(line));
    } catch (const engine::FileError&) {
        // A record that cannot be written is dropped; nothing was sent either way.
    }
}

} // namespace vusk::desktop
