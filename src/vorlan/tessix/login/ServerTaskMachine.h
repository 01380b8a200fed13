#pragma once

#include "base/Enum.h"
#include "vorlan/core/Singleton.h"
#include "vorlan/tessix/services/User.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace vusk::Vorlan::Tessix {

class RequestStatus;
class ServerTaskMachine;

/// One step of a log-in flow: it starts, may take frames or wait for a reply, and ends in success or failure. The
/// machine then follows the matching link.
class ServerTask : public std::enable_shared_from_this<ServerTask> {
public:
    VUSK_NESTED_ENUM(State, Inactive, Active, Success, Failure);

    virtual ~ServerTask() = default;

    virtual void Start(ServerTaskMachine& runner);
    virtual void Update(ServerTaskMachine& runner);
    virtual void Finish(ServerTaskMachine& runner);

    State CurrentState() const { return m_currentState; }

    /// Followed after a success, or after a failure; none ends the machine. The machine owns every task it links.
    ServerTask* OnSuccess = nullptr;
    ServerTask* OnFailure = nullptr;

protected:
    State m_currentState = State::Inactive;
};

/// A flow of server tasks, stepped once a frame by its owner or by ServerTaskMachineRunner, that passes values from
/// task to task through its metadata.
class ServerTaskMachine : public std::enable_shared_from_this<ServerTaskMachine> {
public:
    VUSK_NESTED_ENUM(Result, Success, Failure, Undetermined);

    /// "user" holds a User; "service" and "token" hold text.
    using MetaValue = std::variant<std::monostate, UserRef, std::string>;
    using MetaData = std::map<std::string, MetaValue, std::less<>>;
    using Finished = std::function<void(ServerTaskMachine&)>;

    void AddServerTask(std::shared_ptr<ServerTask> task);
    void AddServerTasks(const std::vector<std::shared_ptr<ServerTask>>& tasks);
    /// Each task's success leads to the next one; failures end the machine.
    void AddLinearSuccessServerTasks(const std::vector<std::shared_ptr<ServerTask>>& tasks);
    static void LinkServerTask(ServerTask& source, ServerTask* success, ServerTask* failure);

    /// Starts the first task. With `systemRun` the shared runner steps the machine from then on.
    void Begin(Finished taskMachineResult, MetaData machineMetaData = {}, bool systemRun = false);
    /// One step: a task that has ended hands over to its follower, or ends the machine.
    void Update();

    Result TaskResult() const { return m_taskResult; }
    MetaData& MachineMetaData() { return m_metaData; }
    const std::optional<RequestStatus>& RelevantRequestStatus() const;
    void SetRelevantRequestStatus(std::optional<RequestStatus> status);

    /// Nothing, or a value of another kind, gives empty text or none.
    std::string MetaText(std::string_view key) const;
    UserRef MetaUser() const;

    ServerTaskMachine();
    ~ServerTaskMachine();

private:
    ServerTask* m_firstTask = nullptr;
    std::vector<std::shared_ptr<ServerTask>> m_allTasks;
    ServerTask* m_currentTask = nullptr;
    Finished m_onFinished;
    Result m_taskResult = Result::Undetermined;
    MetaData m_metaData;
    std::unique_ptr<std::optional<RequestStatus>> m_relevantRequestStatus;
};

/// Steps every machine handed to it once a frame, and lets go of those that have ended.
class ServerTaskMachineRunner final : public Singleton<ServerTaskMachineRunner> {
public:
    static constexpr const char* NODE_NAME = "Server Task Machine Runner";

    static void Describe(engine::Type<ServerTaskMachineRunner>& type);

    /// The runner of the open scenes or, when they have none, a new one on a node of its own under NODE_NAME, which
    /// outlasts scene loads.
    static engine::Ref<ServerTaskMachineRunner> Instance();

    void RunTaskMachine(std::shared_ptr<ServerTaskMachine> machine);

    void OnUpdate() override;

private:
    std::vector<std::shared_ptr<ServerTaskMachine>> m_machines;
};

} // namespace vusk::Vorlan::Tessix
