/*
 * Runs one platform log-in attempt as a routine spread over frames, and keeps the resulting user
 * on the device. An attempt waits for the client, then for its turn on a flag shared by all
 * attempts, picks a user, logs it in if needed and saves it. What SaveTessixUserToDisk writes is
 * what the two load methods read back, so their keys must change together. The id is kept in two
 * places, the key-value store and the preferences, and the store is asked first.
 */
#include "game/gameserver/TessixLoginRequest.h"

#include "base/ScopeExit.h"
#include "engine/Engine.h"
#include "engine/Global.h"
#include "engine/Time.h"
#include "engine/device/IPreferences.h"
#include "game/app/App.h"
#include "vorlan/core/CrashLog.h"
#include "vorlan/core/ZVKLog.h"
#include "vorlan/storage/DictionaryValue.h"
#include "vorlan/storage/KeyValueStorage.h"
#include "vorlan/tessix/AuthServiceManager.h"
#include "vorlan/tessix/TessixManager.h"
#include "vorlan/tessix/services/UserService.h"

#include <charconv>

namespace vusk::game {
namespace {

using Vorlan::KeyValueStorage;
using Vorlan::Tessix::Error;
using Vorlan::Tessix::User;
using Vorlan::Tessix::UserAuthService;
using Vorlan::Tessix::UserRef;

// A type of its own for the flag, so that engine::Global can find it by type. The flag belongs to
// no single request object; it holds back every attempt.
struct Busy {
    bool busy = false;
};

bool& BusyFlag() {
    return engine::Global<Busy>().busy;
}

/// What a provider answers, kept apart from the attempt so that a late answer finds it still there.
struct ProviderAnswer {
    bool called = false;
    bool success = false;
    std::string token;
};

// A null binding is refused, as is one without type, id or token. Of the three texts only the
// token is also tested for being empty.
bool Usable(const UserAuthService* binding) {
    return binding && binding->Type && binding->ID && binding->Token && !binding->Token->empty();
}

std::int64_t StoredPreferenceId() {
    const std::string text = engine::Service<engine::IPreferences>().GetString(TessixLoginRequest::PREFERENCE_KEY);
    std::int64_t id = 0;
    // The whole text must be a number that fits: "123" gives 123, while "123x", an empty text and
    // a number too large for 64 bits all give 0, which callers read as no id.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), id);
    return error == std::errc() && end == text.data() + text.size() ? id : 0;
}

} // namespace

bool TessixLoginRequest::IsBusy() {
    return BusyFlag();
}

engine::Routine TessixLoginRequest::Run(Vorlan::Tessix::TessixManager& tessix, float timeout) {
    double remaining = timeout;
    while (!tessix.IsReady()) {
        // Tested before each wait, and only below zero. With a timeout of 1 and frames of 0.5
        // seconds, remaining goes 1, 0.5, 0, -0.5, so the attempt gives up after three frames.
        if (remaining < 0) {
            Vorlan::ZVKLog::Warning("Login failed: tessix took to long to become ready.");
            co_return;
        }
        co_await engine::NextFrame();
        remaining -= engine::Time::UnscaledDelta();
    }
    // Another attempt that never ends must not hold this one for ever.
    for (double waited = 0; BusyFlag(); waited += engine::Time::UnscaledDelta()) {
        if (waited > timeout) {
            Vorlan::ZVKLog::Warning("Login failed: another log-in took too long.");
            co_return;
        }
        co_await engine::NextFrame();
    }
    // No wait may come between the end of the loop above and this line, or two attempts resumed in
    // the same frame could both take the flag.
    BusyFlag() = true;
    // Cleared however the attempt ends, stopped routines included.
    const ScopeExit notBusy([] { BusyFlag() = false; });

    auto* users = tessix.GetService<Vorlan::Tessix::Services::UserService>();
    if (!users) {
        co_return;
    }
    UserRef chosen;
    // A user the platform already holds as authenticated needs no log-in and goes straight to
    // being saved.
    if (users->IsCurrentUserAuthenticated()) {
        chosen = users->CurrentUser();
    } else {
        chosen = LoadTessixUserFromDisk();
        if (!chosen) {
            const auto created = users->CreateAnonymousUser();
            co_await created;
            // A made account that cannot be logged in with is no account: try again at the next attempt.
            if (!created->Data().Success || !Usable(created->Data().User->PrimaryAuthService())) {
                co_return;
            }
            chosen = created->Data().User;
        }
        // This refers into the user held by chosen, so it must not be read once chosen is
        // replaced. The retry below may use it, because it runs only when the first log-in did not
        // replace chosen.
        const UserAuthService& binding = *chosen->PrimaryAuthService();
        m_error = Error::None;
        auto login = users->Login(nullptr, binding.Type.value_or(""), binding.Token.value_or(""));
        co_await login;
        if (login->IsSuccessful() && login->Data().User) {
            chosen = login->Data().User;
        } else if (const auto& status = login->Data().RequestStatus;
                   status && (status->TessixError == Error::InvalidFacebookToken ||
                              status->TessixError == Error::InvalidGoogleToken)) {
            using Vorlan::Tessix::AppIntegration::AuthServiceManager;
            if (auto* handler = AuthServiceManager::Instance().GetAuthService(binding.Type.value_or(""))) {
                auto answer = std::make_shared<ProviderAnswer>();
                handler->AuthenticateUser(true, [answer](bool success, const std::string& token) {
                    *answer = {true, success && !token.empty(), token};
                });
                // The callback may come in a later frame or not at all, so the wait is bounded. On
                // running out, success is still false and the retry is skipped.
                for (double waited = 0; !answer->called && waited <= timeout; waited += engine::Time::UnscaledDelta()) {
                    co_await engine::NextFrame();
                }
                if (answer->success) {
                    // Reusing the variable makes the status read further down that of the retry.
                    // If no new token came, it is still that of the first log-in, and its token
                    // error is reported.
                    login = users->Login(nullptr, handler->AuthServiceName(), answer->token);
                    co_await login;
                    if (login->IsSuccessful() && login->Data().User) {
                        chosen = login->Data().User;
                    }
                }
            }
        }
        const auto& status = login->Data().RequestStatus;
        m_error = login->IsSuccessful() || !status ? Error::None : status->TessixError;
    }
    Vorlan::ZVKLog::Info("Logged in to the platform as {0}", chosen->TessixID());
    SaveTessixUserToDisk(*chosen);
    Vorlan::CrashLog::SetUserId(std::to_string(chosen->TessixID()));
}

void TessixLoginRequest::SaveTessixUserToDisk(const User& user) {
    // A user without an id must not wipe out the one known from before. With 42 stored and a user
    // whose id is 0, 42 is written again.
    const std::int64_t id = user.TessixID() != 0 ? user.TessixID() : LoadTessixId(TessixIDSource::Any);
    const UserAuthService* primary = user.PrimaryAuthService();
    Vorlan::DictionaryValue::Members members{
        {"type", primary ? primary->Type.value_or("") : ""},
        {"token", primary ? primary->Token.value_or("") : ""},
        {"id", primary ? primary->ID.value_or("") : ""},
        {"tessixid", id},
    };
    engine::Service<engine::IPreferences>().SetString(PREFERENCE_KEY, std::to_string(id));
    for (const UserAuthService& binding : user.AllAuthServices()) {
        // Only the first device binding is kept. LoadTessixUserFromDisk does not read these three
        // keys; it goes by the primary binding alone.
        if (binding.Type == GUID) {
            members.emplace_back("guid:type", binding.Type.value_or(""));
            members.emplace_back("guid:token", binding.Token.value_or(""));
            members.emplace_back("guid:id", binding.ID.value_or(""));
            break;
        }
    }
    KeyValueStorage::SetDictionary(STORE_KEY, std::move(members));
    KeyValueStorage::Flush();
    App::SetTessixIdTracker();
}

UserRef TessixLoginRequest::LoadTessixUserFromDisk() {
    const auto stored = KeyValueStorage::TryGetKeyValue<Vorlan::DictionaryValue>(STORE_KEY);
    if (!stored) {
        return nullptr;
    }
    const auto type = stored->TryGetValue<std::string>("type");
    const auto id = stored->TryGetValue<std::string>("id");
    const auto token = stored->TryGetValue<std::string>("token");
    if (!type || !id || !token) {
        return nullptr;
    }
    return std::make_shared<User>(*type, *id, *token);
}

std::int64_t TessixLoginRequest::LoadTessixId(TessixIDSource /*source*/) {
    if (const auto stored = KeyValueStorage::TryGetKeyValue<Vorlan::DictionaryValue>(STORE_KEY)) {
        // A stored 0 counts as no id, so the preference still gets its chance to answer.
        if (const auto id = stored->TryGetValue<std::int64_t>("tessixid"); id && *id != 0) {
            return *id;
        }
    }
    return StoredPreferenceId();
}

} // namespace vusk::game
