#include "engine/routine/Scheduler.h"

#include "engine/routine/RoutineState.h"

namespace vusk::engine {

RoutineHandle Scheduler::Add(Routine routine, std::string_view ownerType) {
    RoutineHandle handle;
    handle.m_state = m_routines.emplace_back(std::make_shared<RoutineState>(std::move(routine), ownerType));
    return handle;
}

void Scheduler::RunToFirstWait(const RoutineHandle& handle) {
    handle.m_state.lock()->Resume();
}

// The lists are walked by index throughout, since routines start routines.

void Scheduler::Resume() {
    for (std::size_t i = 0, count = m_routines.size(); i < count; ++i) {
        m_routines[i]->Poll();
    }
    // A condition that a routine later in the list has just made true lets its waiter go on in this same frame, before
    // anything is drawn: a popup that one routine loads and another fills is never shown empty for a frame.
    for (std::size_t i = 0, count = m_routines.size(); i < count; ++i) {
        if (m_routines[i]->wait.kind == Wait::Kind::Condition) {
            m_routines[i]->Poll();
        }
    }
    std::erase_if(m_routines, [](const auto& routine) { return routine->ended; });
}

void Scheduler::ResumeAtEndOfFrame() {
    for (std::size_t i = 0, count = m_routines.size(); i < count; ++i) {
        if (m_routines[i]->wait.kind == Wait::Kind::EndOfFrame) {
            m_routines[i]->Resume();
        }
    }
}

void Scheduler::ResumeMetConditions() {
    // Twice, as in a frame: a routine that goes on may make the condition of one earlier in the list come true.
    for (int pass = 0; pass < 2; ++pass) {
        for (std::size_t i = 0, count = m_routines.size(); i < count; ++i) {
            m_routines[i]->ResumeIfMet();
        }
    }
    std::erase_if(m_routines, [](const auto& routine) { return routine->ended; });
}

void Scheduler::StopAll() {
    for (std::size_t i = 0; i < m_routines.size(); ++i) {
        m_routines[i]->Stop();
    }
}

} // namespace vusk::engine
