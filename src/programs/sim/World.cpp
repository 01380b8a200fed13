#include "programs/sim/World.h"

#include "desktop/GameHost.h"
#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "engine/scene/Scenes.h"
#include "game/app/App.h"
#include "programs/drive/Targets.h"

namespace vusk::sim {

namespace {

/// A first start lays out the dungeon and reads the whole save; a few seconds of the game's time are plenty.
constexpr double START_PATIENCE_SECONDS = 30;

} // namespace

World::World(std::uint64_t seed) : m_game({.dataFolder = m_dataFolder.Path(), .seed = seed, .runsTutorials = true}) {
    m_game.Start();
    m_game.WaitUntil(
        [] {
            return game::App::CurrentLoadStep() == game::App::LoadStep::Completed &&
                   !engine::Scenes::Find(game::App::START_SCENE);
        },
        "the game to be ready", START_PATIENCE_SECONDS);
}

World::~World() {
    try {
        m_game.Close();
    } catch (const drive::Failure&) {
        // What it logged while closing was an error of the run, which is over by now.
    }
}

void World::Frame(double seconds) {
    m_game.Clock().Advance(seconds);
    m_game.Host().GetEngine().RunFrame(seconds);
    TakeErrors();
}

void World::Away(double seconds) {
    m_game.Away(seconds);
    TakeErrors();
}

double World::Elapsed() {
    return m_game.Clock().UnixSeconds() - engine::ManualClock::DEFAULT_START;
}

bool World::Tap(const engine::Node& node) {
    const std::optional<engine::Vec2> middle = drive::MiddleOf(node);
    if (!middle) {
        return false;
    }
    try {
        m_game.TapAt(*middle);
    } catch (const drive::Failure& failure) {
        m_errors.emplace_back(failure.what());
    }
    return true;
}

bool World::Tap(std::string_view target) {
    try {
        m_game.Tap(target);
        return true;
    } catch (const drive::Failure&) {
        TakeErrors();
        return false;
    }
}

void World::Back() {
    try {
        m_game.Back();
    } catch (const drive::Failure& failure) {
        m_errors.emplace_back(failure.what());
    }
}

void World::TakeErrors() {
    try {
        m_game.CheckErrors();
    } catch (const drive::Failure& failure) {
        m_errors.emplace_back(failure.what());
    }
}

} // namespace vusk::sim
