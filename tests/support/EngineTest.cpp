/*
 * Runs an engine on a clock moved by hand one step per frame, gathers the errors reported
 * meanwhile, and fails the test with them at the end.
 */
#include "support/EngineTest.h"

namespace vusk::test {

using namespace engine;

EngineTest::EngineTest()
    : m_files(std::make_shared<MemoryContent>(std::make_shared<FolderContent>(VUSK_CONTENT_DIR))),
      m_engine(
          std::make_unique<Engine>(EngineSetup{m_clock, m_files, std::make_shared<FolderContent>(VUSK_BAKED_DIR)})) {
    Global<Diagnostics>().OnMessage.Add(this, [this](Severity severity, std::string_view message) {
        if (severity >= Severity::Error) {
            m_errors.emplace_back(message);
        }
    });
}

EngineTest::~EngineTest() {
    // Goes before the loop, so that errors reported during the engine's shutdown are counted too.
    m_engine.reset();
    for (const std::string& error : m_errors) {
        ADD_FAILURE() << "Unexpected error: " << error;
    }
}

Node& EngineTest::Spawn(std::string yaml, Node* parent) {
    const std::string name = "Spawned" + std::to_string(++m_spawned);
    Write("templates/" + name + ".yaml", std::move(yaml));
    return Instantiate(LoadTemplate(name), parent);
}

void EngineTest::Frames(int count) {
    for (int frame = 0; frame < count; ++frame) {
        m_clock->Advance(STEP);
        m_engine->RunFrame(STEP);
    }
}

void EngineTest::RunFor(double seconds) {
    // Rounds to the nearest frame: a quotient of 59.9999 gives 60, where truncation would lose
    // one.
    Frames(static_cast<int>(std::lround(seconds / STEP)));
}

} // namespace vusk::test
