#pragma once

#include "engine/Engine.h"
#include "engine/content/ContentSource.h"
#include "engine/content/ContentValue.h"
#include "engine/content/TypeRegistry.h"
#include "engine/device/IClock.h"
#include "engine/scene/Instantiate.h"

#include <gtest/gtest.h>

namespace vusk::test {

/// A running engine with no display, the game's real content, and files of the test's own in front of it.
/// The test fails on any error or exception that the engine logs, unless it takes it with TakeErrors.
class EngineTest : public testing::Test, public Tracked {
protected:
    static constexpr double STEP = 1.0 / 30;

    EngineTest();
    ~EngineTest() override;

    /// Adds a file such as "templates/Lamp.yaml". It hides a real one, unless that has been read already.
    void Write(std::string path, std::string text) { m_files->Add(std::move(path), std::move(text)); }

    /// Builds a tree from the text of a template and wakes it.
    engine::Node& Spawn(std::string yaml, engine::Node* parent = nullptr);

    /// Runs frames of STEP, and moves the calendar with them.
    void Frames(int count = 1);
    void RunFor(double seconds);

    std::vector<std::string> TakeErrors() { return std::exchange(m_errors, {}); }

    /// A table of the game read from rows written in the test, such as "[{id: a, level: 2}]".
    template <class T>
    static std::shared_ptr<const T> Table(std::string name, std::string_view rows) {
        auto table = std::make_shared<T>();
        table->ReadRows(name, engine::ContentValue::Parse(rows, name));
        return table;
    }

    std::shared_ptr<engine::ManualClock> m_clock = std::make_shared<engine::ManualClock>();
    std::shared_ptr<engine::MemoryContent> m_files;
    std::unique_ptr<engine::Engine> m_engine;

private:
    std::vector<std::string> m_errors;
    int m_spawned = 0;
};

} // namespace vusk::test
