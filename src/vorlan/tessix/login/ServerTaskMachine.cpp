/*
 * Steps a chain of tasks one at a time and follows a task's success or failure link once it
 * reports an outcome. Begin stores the metadata and the finish callback and starts the first task;
 * after that, repeated Update calls poll the current one. Tasks share the machine's metadata and
 * its last request status, so a task writes there in Finish what its follower reads in Start. The
 * runner at the end keeps machines alive while it steps them and drops them once their result is
 * decided.
 */
#include "vorlan/tessix/login/ServerTaskMachine.h"

#include "engine/content/Type.h"
#include "vorlan/tessix/RequestStatus.h"

#include <algorithm>

namespace vusk::Vorlan::Tessix {

// An override calls this before it sets an outcome, because the assignment here would overwrite a
// Success or Failure set earlier.
void ServerTask::Start(ServerTaskMachine& /*runner*/) {
    m_currentState = State::Active;
}

void ServerTask::Update(ServerTaskMachine& /*runner*/) {}

void ServerTask::Finish(ServerTaskMachine& /*runner*/) {
    m_currentState = State::Inactive;
}

// The constructor and destructor are defined here because the header only forward-declares
// RequestStatus, and creating or destroying the held optional needs the complete type.
ServerTaskMachine::ServerTaskMachine() : m_relevantRequestStatus(std::make_unique<std::optional<RequestStatus>>()) {}

ServerTaskMachine::~ServerTaskMachine() = default;

void ServerTaskMachine::AddServerTask(std::shared_ptr<ServerTask> task) {
    if (!m_firstTask) {
        // The first task added is the entry point, so the order of adding matters even when the
        // links are set by hand.
        m_firstTask = task.get();
    }
    m_allTasks.push_back(std::move(task));
}

void ServerTaskMachine::AddServerTasks(const std::vector<std::shared_ptr<ServerTask>>& tasks) {
    for (const auto& task : tasks) {
        AddServerTask(task);
    }
}

void ServerTaskMachine::AddLinearSuccessServerTasks(const std::vector<std::shared_ptr<ServerTask>>& tasks) {
    AddServerTasks(tasks);
    // Writing the bound as i + 1 keeps an empty list from wrapping the unsigned size. Three tasks
    // get the links 0 to 1 and 1 to 2; the last has no follower set here.
    for (std::size_t i = 0; i + 1 < tasks.size(); ++i) {
        tasks[i]->OnSuccess = tasks[i + 1].get();
    }
}

void ServerTaskMachine::LinkServerTask(ServerTask& source, ServerTask* success, ServerTask* failure) {
    source.OnSuccess = success;
    source.OnFailure = failure;
}

void ServerTaskMachine::Begin(Finished taskMachineResult, MetaData machineMetaData, bool systemRun) {
    if (!m_firstTask) {
        throw std::logic_error("A server task machine needs a task before it begins");
    }
    m_onFinished = std::move(taskMachineResult);
    m_taskResult = Result::Undetermined;
    // The metadata must be in place before the first Start, which may read it at once.
    m_metaData = std::move(machineMetaData);
    m_currentTask = m_firstTask;
    m_currentTask->Start(*this);
    if (systemRun) {
        // shared_from_this needs a machine already owned by a shared_ptr and throws
        // std::bad_weak_ptr otherwise.
        ServerTaskMachineRunner::Instance()->RunTaskMachine(shared_from_this());
    }
}

void ServerTaskMachine::Update() {
    if (!m_currentTask) {
        return;
    }
    // A callback of the task may drop the last other hold on this machine.
    const auto keep = weak_from_this().lock();
    // A task that decided its outcome inside Start or a callback is no longer Active, so it skips
    // its own Update and is handed over below.
    if (m_currentTask->CurrentState() == ServerTask::State::Active) {
        m_currentTask->Update(*this);
    }
    // The state is copied before Finish, which sets it back to Inactive.
    const auto state = m_currentTask->CurrentState();
    if (state != ServerTask::State::Success && state != ServerTask::State::Failure) {
        return;
    }
    const bool failed = state == ServerTask::State::Failure;
    ServerTask* next = failed ? m_currentTask->OnFailure : m_currentTask->OnSuccess;
    if (!next) {
        // Set ahead of Finish and the callback, so that both can already read the final result.
        m_taskResult = failed ? Result::Failure : Result::Success;
    }
    m_currentTask->Finish(*this);
    m_currentTask = next;
    if (next) {
        // The follower only starts here. Even if it decides at once, its outcome is handled by the
        // next Update, so one call passes at most one link.
        next->Start(*this);
    } else if (m_onFinished) {
        m_onFinished(*this);
    }
}

const std::optional<RequestStatus>& ServerTaskMachine::RelevantRequestStatus() const {
    return *m_relevantRequestStatus;
}

void ServerTaskMachine::SetRelevantRequestStatus(std::optional<RequestStatus> status) {
    *m_relevantRequestStatus = std::move(status);
}

std::string ServerTaskMachine::MetaText(std::string_view key) const {
    // The map's transparent comparator lets a string_view be looked up without building a
    // std::string.
    const auto found = m_metaData.find(key);
    if (found == m_metaData.end()) {
        return {};
    }
    const auto* text = std::get_if<std::string>(&found->second);
    return text ? *text : std::string();
}

UserRef ServerTaskMachine::MetaUser() const {
    const auto found = m_metaData.find("user");
    if (found == m_metaData.end()) {
        return nullptr;
    }
    const auto* user = std::get_if<UserRef>(&found->second);
    return user ? *user : nullptr;
}

void ServerTaskMachineRunner::Describe(engine::Type<ServerTaskMachineRunner>& type) {
    type.Base<engine::Component>();
}

engine::Ref<ServerTaskMachineRunner> ServerTaskMachineRunner::Instance() {
    // Must be worked out before Singleton::Instance(), which may create the runner; a runner that
    // was already there keeps its node's name.
    const bool made = !Exists() && !detail::FindInstance<ServerTaskMachineRunner>();
    engine::Ref<ServerTaskMachineRunner> runner = Singleton::Instance();
    if (made && runner) {
        runner->GetNode().SetName(NODE_NAME);
    }
    return runner;
}

void ServerTaskMachineRunner::RunTaskMachine(std::shared_ptr<ServerTaskMachine> machine) {
    m_machines.push_back(std::move(machine));
}

void ServerTaskMachineRunner::OnUpdate() {
    bool anyEnded = false;
    // By index, re-reading the count: a machine handed over during the pass is stepped in the same pass.
    for (std::size_t i = 0; i < m_machines.size(); ++i) {
        // The copy keeps the machine alive and the reference valid if its Update hands over
        // another machine and the vector reallocates.
        const auto machine = m_machines[i];
        machine->Update();
        anyEnded = anyEnded || machine->TaskResult() != ServerTaskMachine::Result::Undetermined;
    }
    if (anyEnded) {
        // Ended machines are removed after the pass, since erasing inside the loop would shift the
        // indexes and skip a machine.
        std::erase_if(m_machines, [](const auto& machine) {
            return machine->TaskResult() != ServerTaskMachine::Result::Undetermined;
        });
    }
}

} // namespace vusk::Vorlan::Tessix
