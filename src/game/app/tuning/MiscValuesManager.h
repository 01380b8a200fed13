#pragma once

#include "engine/scene/Component.h"
#include "game/app/data/IDataLoader.h"
#include "game/app/tuning/TimerValues.h"

namespace vusk::game {

/// Holds the tuning values that belong to no single feature.
class MiscValuesManager final : public engine::Component, public IDataLoadable {
public:
    /// Throws until the tables have been loaded.
    const TimerValues& GetTimerValues() const;

    void LoadData(IDataLoader& loader) override;
    void CheckContent() const override;

private:
    std::shared_ptr<const TimerValues> m_timerValues;
};

} // namespace vusk::game
