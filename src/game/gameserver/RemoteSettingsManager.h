#pragma once

#include "engine/scene/Component.h"
#include "game/app/data/IDataLoader.h"
#include "game/gameserver/RemoteSettings.h"

namespace vusk::game {

/// Holds the operators' switches. They have their defaults until they are loaded, and when there is no such table.
class RemoteSettingsManager final : public engine::Component, public IDataLoadable {
public:
    const RemoteSettings& GetRemoteSettings() const { return m_remoteSettings; }

    void LoadData(IDataLoader& loader) override {
        std::shared_ptr<const RemoteSettings> loaded;
        m_remoteSettings = loader.Load("Data/RemoteSettings", loaded) ? *loaded : RemoteSettings();
    }

private:
    RemoteSettings m_remoteSettings;
};

} // namespace vusk::game
