#pragma once

#include "game/app/data/Database.h"

#include <vector>

namespace vusk::game {

/// The seconds one trap rests after firing, at each level: entry L - 1 is level L. A level past the list rests 0.
class TrapRetriggerDefinition final : public DatabaseDefinition {
public:
    static void Describe(engine::Type<TrapRetriggerDefinition>& type);

    std::string ID() const override { return m_trapId; }
    const std::vector<float>& RetriggerTimes() const { return m_retriggerTimeLevel; }

private:
    std::string m_trapId;
    std::vector<float> m_retriggerTimeLevel;
};

using TrapRetriggerDatabase = SerializableDatabase<TrapRetriggerDefinition>;

} // namespace vusk::game
