#include "game/gameserver/UserService.h"

#include "game/app/time/ZVKTime.h"
#include "game/gameserver/RequestManager.h"
#include "vorlan/core/ZVKLog.h"
#include "vorlan/tessix/Helpers.h"

namespace vusk::game::AppServer {

using Vorlan::ZVKLog;
using Vorlan::Tessix::Helpers;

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
    if (!request.IsSuccessful() || !request.ResponseData()) {
        return std::nullopt;
    }
    return OnlineServiceUser::Parse(MemberOf(*request.ResponseData(), "user"));
}

UserService::LoginResult UserService::ParseLoginResult(const Request& request) {
    if (!request.IsSuccessful()) {
        return {};
    }
    LoginResult result;
    result.User = ParseUserStateResult(request);
    if (request.ResponseData()) {
        const JsonValue& chest = MemberOf(*request.ResponseData(), "chest");
        result.AttackChestStatus.AllowedToOpen = chest["o"].AsBool().value_or(false);
        result.AttackChestStatus.UnlockTimestamp = chest["ts"].AsInt64().value_or(0);
    }
    return result;
}

std::shared_ptr<AsyncOperation<UserService::LoginResult>> UserService::SendLogin() {
    const auto user = CurrentUser();
    auto request = Request::Make("/2/user/login", user);
    if (user) {
        request->SetArgument("alias", JsonValue(user->Alias()));
    }
    request->SetArgument("ts", JsonValue(ZVKTime::UtcNowTimestamp()));
    auto operation = AsyncOperation<LoginResult>::Make(m_requestManager, request, &UserService::ParseLoginResult);
    m_requestManager->SendRequest(request);
    return operation;
}

engine::Routine UserService::Login() {
    const auto operation = SendLogin();
    co_await BasicAsyncOperation::Wait(operation);
    const LoginResult& result = operation->Data();
    m_user = result.User;
    m_isLoggedIn = m_user.has_value();
    m_attackChestStatusOnLogin = result.AttackChestStatus;
    ZVKLog::Debug("Logged in to ZVK server, got user: {0}", m_user ? m_user->TessixID : std::int64_t{0});
    // TODO(store): hand the reply's "store" member to the daily store once it exists.
}

engine::Routine UserService::UpdateUserState(JsonObject dungeon) {
    const auto user = CurrentUser();
    auto request = Request::Make("/2/user/update", user);
    request->SetArgument("ts", JsonValue(ZVKTime::UtcNowTimestamp()));
    for (auto& [key, value] : dungeon) {
        if (key == "alias" && !user) {
            continue;
        }
        request->SetArgument(key, std::move(value));
    }
    auto operation = AsyncOperation<std::optional<OnlineServiceUser>>::Make(m_requestManager, request,
                                                                            &UserService::ParseUserStateResult);
    m_requestManager->SendRequest(request);
    co_await BasicAsyncOperation::Wait(operation);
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

engine::Routine UserService::SubmitProfile(std::string path, std::string data) {
    auto request = Request::Make(std::move(path), CurrentUser());
    request->SetArgument("profile", JsonValue(std::move(data)));
    auto operation = BasicAsyncOperation::Make(m_requestManager, request);
    m_requestManager->SendRequest(request);
    co_await BasicAsyncOperation::Wait(operation);
}

void UserService::MarkLoggedOut() {
    m_isLoggedIn = false;
    m_user.reset();
}

} // namespace vusk::game::AppServer
