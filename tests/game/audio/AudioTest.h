#pragma once

#include "engine/audio/Playback.h"
#include "engine/device/MemoryPreferences.h"
#include "game/RegisterTypes.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/audio/AudioManager.h"
#include "game/audio/SoundManager.h"
#include "game/ui/SceneTransitionManager.h"
#include "support/EngineTest.h"
#include "vorlan/RegisterTypes.h"

#include <gmock/gmock.h>

namespace vusk::game {

/// The real audio managers and tables, without the rest of the game.
class AudioTest : public test::EngineTest, public IManagerCollection {
protected:
    AudioTest() {
        Vorlan::RegisterTypes(m_engine->Types());
        RegisterTypes(m_engine->Types());
        m_engine->Provide<engine::IPreferences>(m_preferences);
        ManagerCollection::SetCollection(*this);
    }

    /// Starts the managers as a boot does, up to but not including the loading of the settings.
    void Create() {
        m_scenes = &AddAsleep<SceneTransitionManager>();
        for (const char* name : {"managers/AudioManager", "managers/SoundManager", "managers/MusicManager"}) {
            engine::Instantiate(engine::LoadTemplate(name), &m_managers);
        }
        for (IInitialised* manager : m_managers.GetComponentsInChildren<IInitialised>()) {
            manager->Initialise();
        }
        m_audio = ManagerCollection::Get<AudioManager>().Get();
        m_sounds = ManagerCollection::Get<SoundManager>().Get();
        Frames();
    }

    void Load() {
        m_audio->LoadProfile();
        m_audio->PostLoadProfile();
    }

    void Boot() {
        Create();
        Load();
    }

    /// A manager that never wakes, for its events and its answers.
    template <class T>
    T& AddAsleep() {
        engine::Node& node = engine::Node::Create("Asleep", &m_managers);
        node.SetActive(false);
        return node.AddComponent<T>();
    }

    /// Runs a frame, and names the clips that can be heard in it.
    std::vector<std::string> Heard() {
        Frames();
        std::vector<std::string> names;
        for (const engine::Voice& voice : engine::Global<engine::Playback>().Voices()) {
            names.push_back(voice.clip->Name());
        }
        return names;
    }

    engine::Component* GetManager(const std::type_info& type) const override { return FindInTree(m_managers, type); }

    engine::Node& m_managers = engine::Node::Create("Managers");
    std::shared_ptr<engine::MemoryPreferences> m_preferences = std::make_shared<engine::MemoryPreferences>();
    SceneTransitionManager* m_scenes = nullptr;
    AudioManager* m_audio = nullptr;
    SoundManager* m_sounds = nullptr;
};

} // namespace vusk::game
