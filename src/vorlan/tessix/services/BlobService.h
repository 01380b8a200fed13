#pragma once

#include "vorlan/tessix/AsyncTessixOperation.h"
#include "vorlan/tessix/OnlineService.h"
#include "vorlan/tessix/services/DeviceService.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vusk::Vorlan::Tessix::Services {

class UserService;

/// One stored object of the player's index on the platform.
struct BlobDescription {
    std::string Path;
    std::int32_t ID = 0;

    /// Nothing unless the object holds a text "path" and a whole number "id".
    static std::optional<BlobDescription> FromDataTree(const JsonValue& value);
    std::string ToString() const;
};

/// The platform's index of the player's stored objects: a new slot, the slots of a type, and deleting them. The
/// contents travel elsewhere.
class BlobService final : public OnlineService {
public:
    static constexpr const char* GET_NEW_URL = "/blob/get_new";
    static constexpr const char* GET_URL = "/blob/get";
    static constexpr const char* DELETE_URL = "/blob/delete";

    using NewOperation = std::shared_ptr<AsyncTessixOperation<std::optional<BlobDescription>>>;
    using ListOperation = std::shared_ptr<AsyncTessixOperation<std::optional<std::vector<BlobDescription>>>>;
    using DeleteOperation = std::shared_ptr<AsyncTessixOperation<bool>>;

    /// Each call is null, with nothing sent, without a logged-in player.
    NewOperation GetNewBlob(const std::string& type, const AWSServicesService::CognitoAuthDetails& awsAuth,
                            std::function<void(const std::optional<BlobDescription>&)> onNewBlobRetreived = nullptr);
    /// An empty type lists every type.
    ListOperation
    GetBlobs(const std::string& type,
             std::function<void(const std::optional<std::vector<BlobDescription>>&)> onUserBlobsRetreived = nullptr);
    DeleteOperation DeleteBlobs(const std::string& type, const std::optional<std::vector<std::int32_t>>& specificIds,
                                const std::optional<std::vector<std::int32_t>>& excludedIds,
                                std::function<void(bool)> onDeleteFinished = nullptr);

    void Start(IRequestManager& requestManager, IOnlineServiceManager& serviceManager) override;

private:
    std::shared_ptr<Request> NewRequest(const char* url) const;

    UserService* m_userService = nullptr;
};

} // namespace vusk::Vorlan::Tessix::Services
