/*
 * Creates the single manager on a node in the persistent scene and reaches it through a global
 * reference. InitialiseInstance has to run before Instance, which throws while that reference is
 * empty. Initialise then stores the factory and adds the Android platform as a component of the
 * same node.
 */
#include "vorlan/cloudsave/CloudSaveManager.h"

#include "engine/Global.h"
#include "engine/content/Type.h"
#include "engine/scene/Scenes.h"
#include "vorlan/cloudsave/AndroidCloudSavePlatform.h"

namespace vusk::Vorlan {

namespace {

engine::Ref<CloudSaveManager>& InstanceSlot() {
    return engine::Global<engine::Ref<CloudSaveManager>>();
}

} // namespace

void CloudSaveManager::Describe(engine::Type<CloudSaveManager>& type) {
    type.Base<Component>();
}

void CloudSaveManager::InitialiseInstance(std::shared_ptr<ICloudSaveFactory> factory) {
    if (HasInstance()) {
        throw std::logic_error(
            "CloudSaveManager: Already Initialized. Don't call CloudSaveManager.InitializeInstance twice.");
    }
    engine::Node& node = engine::Node::Create("CloudSaveManager", engine::Scenes::Persistent());
    // The slot must be filled before the next line, since Instance() reads it.
    InstanceSlot() = node.AddComponent<CloudSaveManager>();
    Instance().Initialise(std::move(factory));
}

bool CloudSaveManager::HasInstance() {
    return static_cast<bool>(InstanceSlot());
}

CloudSaveManager& CloudSaveManager::Instance() {
    if (!HasInstance()) {
        throw std::logic_error(
            "CloudSaveManager: Not initialized. Please call CloudSaveManager.InitializeInstance first.");
    }
    return *InstanceSlot();
}

void CloudSaveManager::Initialise(std::shared_ptr<ICloudSaveFactory> factory) {
    // Both members are set before the platform's own Initialise runs, so Factory() and Platform()
    // already work inside it.
    m_factory = std::move(factory);
    m_platform = &GetNode().AddComponent<AndroidCloudSavePlatform>();
    m_platform->Initialise();
}

} // namespace vusk::Vorlan
