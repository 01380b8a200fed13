/*
 * Turns the node's activity, the enabled flag and retirement into callbacks, update membership and
 * the end of routines. Changes to these states lead to Refresh, which compares them with what has
 * already been announced and acts on the difference.
 */
#include "engine/scene/Component.h"

#include "engine/Global.h"
#include "engine/routine/Scheduler.h"
#include "engine/scene/Lifecycle.h"

namespace vusk::engine {

void Component::Describe(Type<Component>& type) {
    type.Field("enabled", &Component::m_enabled, &Component::Refresh);
}

void Component::SetEnabled(bool enabled) {
    m_enabled = enabled;
    Refresh();
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (!m_node->IsActive() || m_retired) {
        LogError(m_type->name + " cannot start a routine while " + m_node->Path() + " is inactive");
        return {};
    }
    std::erase_if(m_routines, [](const RoutineHandle& handle) { return !handle.IsRunning(); });
    // Noted first, since the routine may deactivate this node before it waits.
    const RoutineHandle handle = Global<Scheduler>().Add(std::move(routine), m_type->name);
    m_routines.push_back(handle);
    Scheduler::RunToFirstWait(handle);
    return handle;
}

void Component::StopAllRoutines() {
    // The member list is emptied before the first Stop, so code that comes back here meanwhile
    // finds nothing to stop twice.
    for (const RoutineHandle& handle : std::exchange(m_routines, {})) {
        handle.Stop();
    }
}

// Any of the callbacks may switch things again and so re-enter, which is why each step looks at the state afresh.
void Component::Refresh() {
    if (m_node->IsActive() && !m_created && !m_retired) {
        m_created = true;
        Notify("OnCreate", &Component::OnCreate);
    }
    const bool live = m_node->IsActive() && m_enabled && !m_retired;
    // m_live changes before the callback runs. If OnEnable calls SetEnabled(false), the inner
    // Refresh therefore sees true turn to false, and withdraws the component and calls OnDisable
    // before the outer OnEnable returns.
    if (std::exchange(m_live, live) != live) {
        if (live) {
            Global<Lifecycle>().Enlist(*this);
            Notify("OnEnable", &Component::OnEnable);
        } else {
            Global<Lifecycle>().Withdraw(*this);
            Notify("OnDisable", &Component::OnDisable);
        }
    }
    if (!m_node->IsActive() || m_retired) {
        StopAllRoutines();
    }
}

void Component::Notify(std::string_view name, void (Component::*callback)()) {
    // A component whose node was never active hears nothing, not even OnDestroy.
    if (m_created) {
        Lifecycle::Call(*this, name, [&] { (this->*callback)(); });
    }
}

} // namespace vusk::engine
