/*
 * Tells the game server who the player is and what their dungeon looks like, and keeps the user it
 * answers with. Each call follows one path: build a request for the current platform user, wrap it
 * in an operation, send it, wait, then read the operation's result. Login and UpdateUserState both
 * write m_user and m_isLoggedIn, and the methods here change the two together, so being logged in
 * goes with having a user. The profile calls leave that state alone.
 */
#include "game/gameserver/UserService.h"

#include "game/app/managers/ManagerCollection.h"
#include "game/app/time/ZVKTime.h"
#include "game/collectables/artifacts/ArtifactManager.h"
#include "game/collectables/setups/DefenseSetup.h"
#include "game/collectables/setups/DefenseSetupManager.h"
#include "game/dungeon/EnvironmentManager.h"
#include "game/economy/generators/CurrencyGeneratorManager.h"
#include "game/economy/level/PlayerLevel.h"
#include "game/gameserver/RequestManager.h"
#include "game/offers/InvestorManager.h"
#include "game/offers/fomo/FomoStoreManager.h"
#include "game/pvp/PowerLevel.h"
#include "vorlan/core/ZVKLog.h"
#include "vorlan/tessix/Helpers.h"

namespace vusk::game::AppServer {

using Vorlan::ZVKLog;
using Vorlan::Tessix::Helpers;

// Anything but a JSON object gives no user. The id is read with 0 as its default, and the object
// makes a user whatever the id turns out to be.
std::optional<OnlineServiceUser> OnlineServiceUser::Parse(const JsonValue& object) {
    const JsonObject* members = object.AsObject();
    if (!members) {
        return std::nullopt;
    }
    OnlineServiceUser user;
    Helpers::TryGetTypedValue<std::int64_t>(*members, "id", 0, user.TessixID);
    return user;
}

std::optional<OnlineServiceUser> UserService::ParseUserStateResult(const Request& request) {
    // Both tests come before the data is dereferenced: a request can fail, and even a successful
    // one may hold no data.
    if (!request.IsSuccessful() || !request.ResponseData()) {
        return std::nullopt;
    }
    return OnlineServiceUser::Parse(MemberOf(*request.ResponseData(), "user"));
}

// A failed request gives an empty result, which Login turns into being logged out. User and chest
// status are read independently, so one may be there without the other.
UserService::LoginResult UserService::ParseLoginResult(const Request& request) {
    if (!request.IsSuccessful()) {
        return {};
    }
    LoginResult result;
    result.User = ParseUserStateResult(request);
    // The chest is read as the chest's own call reads it, numbers given as texts included.
    result.AttackChestStatus = EventService::ParseOpenChestResult(request);
    return result;
}

std::shared_ptr<AsyncOperation<UserService::LoginResult>> UserService::SendLogin() {
    const auto user = CurrentUser();
    auto request = Request::Make("/2/user/login", user);
    if (user) {
        request->SetArgument("alias", JsonValue(user->Alias()));
    }
    request->SetArgument("ts", JsonValue(ZVKTime::UtcNowTimestamp()));
    // The operation is made before the request is sent, so it is already in place when the request
    // completes.
    auto operation = AsyncOperation<LoginResult>::Make(m_requestManager, request, &UserService::ParseLoginResult);
    m_requestManager->SendRequest(request);
    return operation;
}

engine::Routine UserService::Login() {
    const auto operation = SendLogin();
    co_await BasicAsyncOperation::Wait(operation);
    // A reference into the operation, which this routine keeps alive until its end.
    const LoginResult& result = operation->Data();
    // All three values are overwritten whatever the outcome, so a failed log-in also drops the
    // user of an earlier one. A successful reply without a user counts as not logged in.
    m_user = result.User;
    m_isLoggedIn = m_user.has_value();
    m_attackChestStatusOnLogin = result.AttackChestStatus;
    ZVKLog::Debug("Logged in to ZVK server, got user: {0}", m_user ? m_user->TessixID : std::int64_t{0});
    // The log-in reply carries the daily store's seed too.
    if (const auto store = ManagerCollection::Get<FomoStoreManager>(); store && operation->GetRequest()) {
        store->ProcessStoreResponse(*operation->GetRequest());
    }
}

// Gathers the state the server keeps of this dungeon. Managers are looked up on each call and may
// be absent: the lists then go out empty and the level as 1, so their keys are present in every
// update.
JsonObject UserService::DungeonArguments(Faction faction, const Vorlan::Tessix::User* user) {
    JsonObject members;
    JsonArray locations;
    if (const auto rooms = ManagerCollection::Get<CurrencyGeneratorManager>()) {
        // One inner list per location, in the order the manager gives them: levels {1, 2} and {3}
        // become [[1, 2], [3]].
        for (const std::vector<int>& levels : rooms->SaveUserState()) {
            JsonArray location;
            location.reserve(levels.size());
            for (const int level : levels) {
                location.emplace_back(level);
            }
            locations.emplace_back(std::move(location));
        }
    }
    members["loc"] = JsonValue(std::move(locations));
    members["dloc"] = JsonValue(EnvironmentManager::PvPDefenseLocationIndex());
    const auto level = ManagerCollection::Get<PlayerLevel>();
    members["lvl"] = JsonValue(level ? level->DetermineLevel() : 1);

    JsonArray monsters;
    JsonArray traps;
    const auto setups = ManagerCollection::Get<DefenseSetupManager>();
    // Without the manager or the setup, defence is null and both lists stay empty.
    if (DefenseSetup* defence = setups ? setups->GetDefenseSetup(DefenseSetupType::OwnPvPDefense) : nullptr) {
        for (const Monster& monster : defence->SaveCharactersForUserState()) {
            monsters.push_back(monster.Data());
        }
        for (const Trap& trap : defence->SaveTrapsForUserState()) {
            traps.push_back(trap.Data());
        }
    }
    members["mon"] = JsonValue(std::move(monsters));
    members["tra"] = JsonValue(std::move(traps));
    JsonArray relics;
    if (const auto artifacts = ManagerCollection::Get<ArtifactManager>()) {
        for (const Relic& relic : artifacts->SaveUserState()) {
            relics.emplace_back(JsonObject{{"id", JsonValue(relic.id)}, {"lvl", JsonValue(relic.lvl)}});
        }
    }
    members["rel"] = JsonValue(std::move(relics));
    // The powers go as whole numbers, the fraction dropped.
    members["def_pow"] = JsonValue(static_cast<std::int64_t>(
        PowerLevel::CalculateForSetup(DefenseSetupType::OwnPvPDefense, Character::Side::Defense)));
    members["dun_pow"] = JsonValue(static_cast<std::int64_t>(PowerLevel::CalculateForDungeon()));
    if (user) {
        members["alias"] = JsonValue(user->Alias());
    }
    // With no faction chosen the key is left out altogether, rather than sent with the value of
    // Null. The alias above is likewise sent only when there is a user.
    if (faction != Faction::Null) {
        members["fac"] = JsonValue(static_cast<int>(faction));
    }
    members["sub"] = JsonValue(InvestorManager::IsInvestor());
    return members;
}

engine::Routine UserService::UpdateUserState(Faction faction) {
    const auto user = CurrentUser();
    auto request = Request::Make("/2/user/update", user);
    request->SetArgument("ts", JsonValue(ZVKTime::UtcNowTimestamp()));
    // The temporary object lives until the loop ends, so its values can be moved out one by one.
    // Its keys are constant and cannot be.
    for (auto& [key, value] : DungeonArguments(faction, user.get())) {
        request->SetArgument(key, std::move(value));
    }
    auto operation = AsyncOperation<std::optional<OnlineServiceUser>>::Make(m_requestManager, request,
                                                                            &UserService::ParseUserStateResult);
    m_requestManager->SendRequest(request);
    co_await BasicAsyncOperation::Wait(operation);
    // There are three outcomes. A user in the reply replaces the old one and counts as logged in,
    // even without an earlier Login. An expired session logs the player out. Anything else leaves
    // both values as they were, so a passing failure does not end the log-in.
    if (operation->Data()) {
        m_user = operation->Data();
        m_isLoggedIn = true;
    } else if (request->Status() && request->Status()->Error == Error::ExpiredSession) {
        MarkLoggedOut();
    }
    ZVKLog::Debug("Updated dungeon state, got user: {0}", m_user ? m_user->TessixID : std::int64_t{0});
}

engine::Routine UserService::SubmitProfileData(std::string data) {
    return SubmitProfile("/user/profile", std::move(data));
}

engine::Routine UserService::SubmitProfileDataAfterProfileLoss(std::string data) {
    return SubmitProfile("/user/profile_loss", std::move(data));
}

// Both texts are taken by value so that the routine's own frame holds them; a reference could
// outlive the caller's text. The reply is not read, and the routine ends the same way whether the
// server took the profile or not.
engine::Routine UserService::SubmitProfile(std::string path, std::string data) {
    auto request = Request::Make(std::move(path), CurrentUser());
    request->SetArgument("profile", JsonValue(std::move(data)));
    auto operation = BasicAsyncOperation::Make(m_requestManager, request);
    m_requestManager->SendRequest(request);
    co_await BasicAsyncOperation::Wait(operation);
}

// Clears the flag and the user together. The chest status taken at log-in is left as it is.
void UserService::MarkLoggedOut() {
    m_isLoggedIn = false;
    m_user.reset();
}

} // namespace vusk::game::AppServer
