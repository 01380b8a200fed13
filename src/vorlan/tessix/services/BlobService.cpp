/*
 * Sends the blob index requests for the logged-in player and turns the replies into typed results.
 * The three calls share one path: NewRequest refuses without a player, arguments are added, an
 * operation is made around the request, and a completion callback is installed before sending.
 * When the reply comes, that callback completes the operation and then calls the caller's function
 * with the same value. Start has to run first, as it supplies the user service that NewRequest
 * consults.
 */
#include "vorlan/tessix/services/BlobService.h"

#include "base/Format.h"
#include "vorlan/tessix/IRequestManager.h"
#include "vorlan/tessix/Request.h"
#include "vorlan/tessix/services/UserService.h"

namespace vusk::Vorlan::Tessix {

std::unique_ptr<OnlineService> MakeBlobService() {
    return std::make_unique<Services::BlobService>();
}

} // namespace vusk::Vorlan::Tessix

namespace vusk::Vorlan::Tessix::Services {
namespace {

// An empty list gives an empty array, which is still sent as an argument, unlike an absent
// optional in DeleteBlobs.
JsonArray Numbers(const std::vector<std::int32_t>& ids) {
    JsonArray list;
    for (const std::int32_t id : ids) {
        list.emplace_back(id);
    }
    return list;
}

} // namespace

std::optional<BlobDescription> BlobDescription::FromDataTree(const JsonValue& value) {
    const JsonObject* map = value.AsObject();
    if (!map) {
        return std::nullopt;
    }
    const auto path = value["path"].AsString();
    const auto id = value["id"].AsInt();
    // Tests whether the values are present, not what they are: an "id" of 0 is accepted, while an
    // object with no "id" is rejected.
    if (!path || !id) {
        return std::nullopt;
    }
    return BlobDescription{*path, *id};
}

std::string BlobDescription::ToString() const {
    return Format("[BlobDescription: Path={0}, ID={1}]", Path, ID);
}

void BlobService::Start(IRequestManager& requestManager, IOnlineServiceManager& serviceManager) {
    OnlineService::Start(requestManager, serviceManager);
    // The pointer is not owned and may be null; NewRequest treats that like having no player.
    m_userService = serviceManager.GetService<UserService>();
}

// Central check for all three calls. On null they return null themselves, and the caller's
// callback is then not called.
std::shared_ptr<Request> BlobService::NewRequest(const char* url) const {
    if (!m_userService || !m_userService->IsCurrentUserAuthenticated()) {
        return nullptr;
    }
    return Request::Make(url, m_userService->CurrentUser());
}

BlobService::NewOperation BlobService::GetNewBlob(const std::string& type,
                                                  const AWSServicesService::CognitoAuthDetails& awsAuth,
                                                  std::function<void(const std::optional<BlobDescription>&)> callback) {
    auto request = NewRequest(GET_NEW_URL);
    if (!request) {
        return nullptr;
    }
    request->SetArgument("type", type);
    request->SetArgument("aws_identity", awsAuth.IdentityID);
    auto operation = AsyncTessixOperation<std::optional<BlobDescription>>::Make(request);
    // The callback owns a share of the operation, so the operation outlives a caller that discards
    // the returned pointer.
    request->SetCompleteCallback([operation, callback = std::move(callback)](Request& done) {
        std::optional<BlobDescription> blob;
        // A successful reply whose data is missing or cannot be read gives the same empty result
        // as a failed request.
        if (done.IsSuccessful() && done.ResponseData()) {
            blob = BlobDescription::FromDataTree(JsonValue(*done.ResponseData()));
        }
        // Completed before the caller's function runs, so code in that function finds the
        // operation already finished.
        operation->Complete(blob);
        if (callback) {
            callback(blob);
        }
    });
    m_requestManager->SendRequest(request);
    return operation;
}

BlobService::ListOperation
BlobService::GetBlobs(const std::string& type,
                      std::function<void(const std::optional<std::vector<BlobDescription>>&)> callback) {
    auto request = NewRequest(GET_URL);
    if (!request) {
        return nullptr;
    }
    // Leaving the argument out, rather than sending empty text, is how a request for every type is
    // expressed.
    if (!type.empty()) {
        request->SetArgument("type", type);
    }
    auto operation = AsyncTessixOperation<std::optional<std::vector<BlobDescription>>>::Make(request);
    request->SetCompleteCallback([operation, callback = std::move(callback)](Request& done) {
        std::optional<std::vector<BlobDescription>> blobs;
        const JsonValue* list = done.ResponseData() ? done.ResponseData()->Find("blobs") : nullptr;
        if (done.IsSuccessful() && list && list->AsArray()) {
            // Creates an empty list before reading, so a reply without blobs gives a list of size
            // 0, while a failed or malformed reply gives no list.
            blobs.emplace();
            for (const JsonValue& element : *list->AsArray()) {
                // Unreadable entries are skipped instead of failing the whole reply: three
                // entries, one of them lacking a "path", give two blobs.
                if (auto blob = BlobDescription::FromDataTree(element)) {
                    blobs->push_back(std::move(*blob));
                }
            }
        }
        operation->Complete(blobs);
        if (callback) {
            callback(blobs);
        }
    });
    m_requestManager->SendRequest(request);
    return operation;
}

BlobService::DeleteOperation BlobService::DeleteBlobs(const std::string& type,
                                                      const std::optional<std::vector<std::int32_t>>& specificIds,
                                                      const std::optional<std::vector<std::int32_t>>& excludedIds,
                                                      std::function<void(bool)> callback) {
    auto request = NewRequest(DELETE_URL);
    if (!request) {
        return nullptr;
    }
    // Sent even when empty, unlike in GetBlobs.
    request->SetArgument("type", type);
    // An absent list leaves its argument out, while a present but empty one is sent as an empty
    // array, so the two are different requests. The same goes for the excluded ids.
    if (specificIds) {
        request->SetArgument("ids", Numbers(*specificIds));
    }
    if (excludedIds) {
        request->SetArgument("excluded_ids", Numbers(*excludedIds));
    }
    auto operation = AsyncTessixOperation<bool>::Make(request);
    request->SetCompleteCallback([operation, callback = std::move(callback)](Request& done) {
        // The outcome is the request's success alone; the reply's data is not read, so it does not
        // tell how many blobs were deleted.
        operation->Complete(done.IsSuccessful());
        if (callback) {
            callback(done.IsSuccessful());
        }
    });
    m_requestManager->SendRequest(request);
    return operation;
}

} // namespace vusk::Vorlan::Tessix::Services
