#pragma once

namespace vusk::game {

/// A manager with work at the start and the end of the run. All managers exist by then; tables and saves do not yet.
class IInitialised {
public:
    virtual ~IInitialised() = default;

    virtual void Initialise() = 0;
    virtual void Shutdown() = 0;
};

} // namespace vusk::game
