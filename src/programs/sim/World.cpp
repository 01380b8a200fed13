#include "programs/sim/World.h"

#include "base/OnlineSecrets.h"
#include "desktop/ContentFolders.h"
#include "desktop/GameHost.h"
#include "desktop/services/LocalOnlineServer.h"
#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "engine/scene/Scenes.h"
#include "game/app/App.h"
#include "game/ui/InputManager.h"
#include "platform/IOnlineServer.h"
#include "programs/drive/Targets.h"

namespace vusk::sim {

namespace {

/// A first start lays out the dungeon and reads the whole save; a few seconds of the game's time are plenty.
constexpr double START_PATIENCE_SECONDS = 30;

} // namespace

World::World(std::uint64_t seed, bool online, std::int64_t serverStartsAt)
    : m_game({.dataFolder = m_dataFolder.Path(), .seed = seed, .runsTutorials = true, .awaitsReplies = true}) {
    if (online) {
        // The settings of the keys are made from those shipped with the game, and both sides read the same file.
        const std::string secrets = m_serverFolder.Path() + "/online-secrets.json";
        LoadOnlineSecrets(secrets, desktop::ContentFolders::Find().content + "/online/secrets.json");
        m_server = std::make_unique<LocalServer>(m_serverFolder.Path(), secrets, serverStartsAt);
        m_game.OnStarting.Add(this, [this, secrets] {
            engine::Engine::Current().Provide<platform::IOnlineServer>(std::make_shared<desktop::LocalOnlineServer>(
                desktop::LocalOnlineServer::Options{.serverUrl = m_server->Url(), .secretsPath = secrets}));
        });
    }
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
    // The game's clock stands still while the server answers, however long the machine takes over it: a request's
    // time-outs, which count the game's seconds, cannot outrun the server, and a run plays the same frames, and so
    // throws the same dice, on a loaded machine as on an idle one.
    m_game.AwaitReplies();
    m_game.Clock().Advance(seconds);
    m_game.Host().GetEngine().RunFrame(seconds);
    TakeErrors();
    if (m_server) {
        m_server->Follow(Elapsed());
    }
}

void World::Away(double seconds) {
    if (m_server) {
        m_server->Follow(Elapsed() + seconds);
    }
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
        m_lastTapRefusal.clear();
        return true;
    } catch (const drive::Failure& failure) {
        m_lastTapRefusal = failure.what();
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

bool World::TakesTouches() const {
    const auto* input = Find<game::InputManager>();
    return !input || input->IsEnabled();
}

void World::TakeErrors() {
    try {
        m_game.CheckErrors();
    } catch (const drive::Failure& failure) {
        m_errors.emplace_back(failure.what());
    }
}

} // namespace vusk::sim
