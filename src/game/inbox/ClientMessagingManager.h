#pragma once

#include "engine/scene/Component.h"
#include "game/app/data/IDataLoader.h"
#include "game/app/managers/IInitialised.h"
#include "game/dungeon/areas/GameAreas.h"
#include "game/profile/IProfileDelegate.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace vusk::game {

class IGameAreaState;

/// A condition under which a client message is sent, as the data writes it: its kind and its parameters.
class ClientMessageTrigger {
public:
    VUSK_NESTED_ENUM(MessageTriggerType, GameAreaUnlock = 0, DeviceManufacturer = 1);

    static void Describe(engine::Type<ClientMessageTrigger>& type);
    virtual ~ClientMessageTrigger() = default;

    MessageTriggerType Type() const { return m_triggerType; }
    const std::vector<std::string>& Parameters() const { return m_triggerParameters; }

    virtual void InitialiseParameters(const std::vector<std::string>& parameters);
    virtual bool IsTriggered() const;

protected:
    MessageTriggerType m_triggerType = MessageTriggerType::GameAreaUnlock;
    std::vector<std::string> m_triggerParameters;
};

/// Holds once a game area is available.
class GameAreaUnlockedTrigger final : public ClientMessageTrigger {
public:
    void InitialiseParameters(const std::vector<std::string>& parameters) override;
    bool IsTriggered() const override;

private:
    GameAreas m_gameAreaTrigger = GameAreas::Invalid;
};

/// Holds on a device whose maker's name contains the parameter, whatever the case.
class DeviceManufacturerTrigger final : public ClientMessageTrigger {
public:
    void InitialiseParameters(const std::vector<std::string>& parameters) override;
    bool IsTriggered() const override;

private:
    std::string m_manufacturerName;
    mutable std::optional<std::string> m_cachedManufacturerName;
};

/// A gift that the game data defines: a chest with a title and a text, sent once when all its triggers hold.
class ClientMessageDefinition final : public DatabaseDefinition {
public:
    VUSK_NESTED_ENUM(MessageType, Gift = 0);
    using MessageTriggerType = ClientMessageTrigger::MessageTriggerType;

    static void Describe(engine::Type<ClientMessageDefinition>& type);

    std::string ID() const override { return m_id; }
    MessageType Type() const { return m_type; }
    const std::vector<std::string>& TypeParameters() const { return m_typeParameters; }
    bool ShouldLocaliseText() const { return m_localiseText; }
    const std::string& Title() const { return m_title; }
    const std::string& Message() const { return m_message; }

    /// The working triggers, in the order written. A trigger of an unknown kind is left out, and so never holds.
    std::vector<std::unique_ptr<ClientMessageTrigger>> CreateTriggers() const;

private:
    std::string m_id;
    MessageType m_type = MessageType::Gift;
    std::vector<std::string> m_typeParameters;
    std::vector<ClientMessageTrigger> m_triggers;
    bool m_localiseText = false;
    std::string m_title;
    std::string m_message;
};

using ClientMessageDatabase = SerializableDatabase<ClientMessageDefinition>;

/// One client message in this run.
class ClientMessage {
public:
    explicit ClientMessage(std::shared_ptr<const ClientMessageDefinition> definition);

    const ClientMessageDefinition& Definition() const { return *m_definition; }
    bool IsTriggered() const { return m_triggered; }
    void SetTriggered() { m_triggered = true; }
    /// Never without triggers; otherwise when every trigger holds.
    bool CanTrigger() const;

private:
    std::shared_ptr<const ClientMessageDefinition> m_definition;
    std::vector<std::unique_ptr<ClientMessageTrigger>> m_triggers;
    bool m_triggered = false;
};

/// Sends the client messages of the game data into the inbox, each once per player: the ones that have fired are
/// stored, and never fire again.
class ClientMessagingManager final : public engine::Component,
                                     public IInitialised,
                                     public IDataLoadable,
                                     public IProfileDelegate {
public:
    static constexpr std::string_view PROFILE_KEY = "cmm:tm";

    void Initialise() override;
    void Shutdown() override;
    void LoadData(IDataLoader& loader) override;
    /// For tests: the definitions in place of the table's.
    void UseTable(std::shared_ptr<const ClientMessageDatabase> table);

    std::string Id() const override { return "ClientMessagingManager"; }
    void SaveProfile() override;
    void LoadProfile() override;
    void PostLoadProfile() override { CheckForTriggeredMessages(); }

    void CheckForTriggeredMessages();
    const std::set<std::string>& TriggeredMessages() const { return m_triggeredMessages; }

private:
    void OnGameAreaUpdated(const IGameAreaState& area);
    void ActivateMessage(const ClientMessageDefinition& definition);

    std::vector<std::shared_ptr<ClientMessage>> m_messages;
    std::set<std::string> m_triggeredMessages;
    bool m_loaded = false;
    bool m_profileLoaded = false;
};

} // namespace vusk::game
