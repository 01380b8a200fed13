#pragma once

#include "engine/routine/Routine.h"

#include <string_view>
#include <vector>

namespace vusk::engine {

/// Owns the running routines and resumes them in the order in which they were started.
class Scheduler {
public:
    /// `ownerType` names the routine in messages, and must outlive it.
    RoutineHandle Add(Routine routine, std::string_view ownerType);
    static void RunToFirstWait(const RoutineHandle& handle);

    void Resume();
    void ResumeAtEndOfFrame();
    /// Between frames: the routines waiting for a condition that holds now go on, whether or not they began to wait
    /// in the frame just run. Waits for a frame or for time stay as they are.
    void ResumeMetConditions();
    void StopAll();

private:
    std::vector<std::shared_ptr<RoutineState>> m_routines;
};

} // namespace vusk::engine
