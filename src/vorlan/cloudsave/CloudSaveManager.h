#pragma once

#include "engine/scene/Component.h"
#include "vorlan/cloudsave/ICloudSaveFactory.h"
#include "vorlan/cloudsave/ICloudSavePlatform.h"

namespace vusk::Vorlan {

/// Holds the game's factory and the cloud-save platform for the whole run. The accessors throw std::logic_error before
/// InitialiseInstance, as does a second call of that.
class CloudSaveManager final : public engine::Component {
public:
    static void Describe(engine::Type<CloudSaveManager>& type);

    static void InitialiseInstance(std::shared_ptr<ICloudSaveFactory> factory);
    static bool HasInstance();
    static CloudSaveManager& Instance();
    static ICloudSaveFactory& Factory() { return *Instance().m_factory; }
    static ICloudSavePlatform& Platform() { return *Instance().m_platform; }

private:
    void Initialise(std::shared_ptr<ICloudSaveFactory> factory);

    std::shared_ptr<ICloudSaveFactory> m_factory;
    engine::Ref<ICloudSavePlatform> m_platform;
};

} // namespace vusk::Vorlan
