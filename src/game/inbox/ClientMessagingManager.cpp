/*
 * Decides when the messages defined in the game data go into the player's inbox. A definition's
 * trigger descriptions become working triggers through CreateTriggers, and a ClientMessage holds
 * these for the run. The manager checks the messages after the profile has loaded, when a game
 * area is updated and when the inbox changes, and sends those whose triggers all hold. Both the
 * table and the profile must be loaded before a check does anything. The set of fired identifiers
 * goes into the profile, so that a message is not sent again in a later run.
 */
#include "game/inbox/ClientMessagingManager.h"

#include "base/Numbers.h"
#include "base/Strings.h"
#include "engine/content/Type.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/dungeon/areas/GameAreaManager.h"
#include "game/inbox/InboxManager.h"
#include "game/profile/Profile.h"
#include "vorlan/core/Parameters.h"
#include "vorlan/core/ZVKLog.h"
#include "vorlan/storage/KeyValueStorage.h"
#include "vorlan/storage/ListValue.h"

namespace vusk::game {

using Vorlan::KeyValueStorage;
using Vorlan::ZVKLog;

// --- Triggers

void ClientMessageTrigger::Describe(engine::Type<ClientMessageTrigger>& type) {
    type.Field("triggerType", &ClientMessageTrigger::m_triggerType)
        .Field("triggerParameters", &ClientMessageTrigger::m_triggerParameters);
}

// The base class serves as plain data: the definitions hold their triggers by value as this type,
// with a kind and parameters. The derived classes made from them override this method and
// IsTriggered.
void ClientMessageTrigger::InitialiseParameters(const std::vector<std::string>& /*parameters*/) {
    ZVKLog::Error("ClientMessageTrigger::InitialiseParameters is not implemented");
}

bool ClientMessageTrigger::IsTriggered() const {
    ZVKLog::Error("ClientMessageTrigger::IsTriggered is not implemented");
    return false;
}

void GameAreaUnlockedTrigger::InitialiseParameters(const std::vector<std::string>& parameters) {
    // The first parameter is the number of the area as text. No parameter, text that is not a
    // number and a number that names no area all end as Invalid, with which the trigger never
    // holds.
    const std::optional<int> area = parameters.empty() ? std::nullopt : ParseInt(parameters[0]);
    m_gameAreaTrigger =
        area && IsDefined(static_cast<GameAreas>(*area)) ? static_cast<GameAreas>(*area) : GameAreas::Invalid;
}

bool GameAreaUnlockedTrigger::IsTriggered() const {
    const auto areas = ManagerCollection::Get<GameAreaManager>();
    // The test for Invalid stands before GetArea, so that the manager is not asked for an area
    // that does not exist.
    return areas && m_gameAreaTrigger != GameAreas::Invalid && areas->GetArea(m_gameAreaTrigger).IsAvailable();
}

void DeviceManufacturerTrigger::InitialiseParameters(const std::vector<std::string>& parameters) {
    m_manufacturerName = parameters.empty() ? std::string() : ToLower(parameters[0]);
}

bool DeviceManufacturerTrigger::IsTriggered() const {
    // The device's name is read at the first check and kept, since checks come often. It is put in
    // lower case like the parameter, so the search below ignores case.
    if (!m_cachedManufacturerName) {
        m_cachedManufacturerName = ToLower(Vorlan::Parameters::Device().deviceManufacturer);
    }
    return !m_cachedManufacturerName->empty() &&
           m_cachedManufacturerName->find(m_manufacturerName) != std::string::npos;
}

// --- Definitions and messages

void ClientMessageDefinition::Describe(engine::Type<ClientMessageDefinition>& type) {
    type.Field("id", &ClientMessageDefinition::m_id)
        .Field("type", &ClientMessageDefinition::m_type)
        .Field("typeParameters", &ClientMessageDefinition::m_typeParameters)
        .Field("triggers", &ClientMessageDefinition::m_triggers)
        .Field("localiseText", &ClientMessageDefinition::m_localiseText)
        .Field("title", &ClientMessageDefinition::m_title)
        .Field("message", &ClientMessageDefinition::m_message);
}

std::vector<std::unique_ptr<ClientMessageTrigger>> ClientMessageDefinition::CreateTriggers() const {
    std::vector<std::unique_ptr<ClientMessageTrigger>> triggers;
    for (const ClientMessageTrigger& description : m_triggers) {
        std::unique_ptr<ClientMessageTrigger> trigger;
        switch (description.Type()) {
        case MessageTriggerType::GameAreaUnlock: trigger = std::make_unique<GameAreaUnlockedTrigger>(); break;
        case MessageTriggerType::DeviceManufacturer: trigger = std::make_unique<DeviceManufacturerTrigger>(); break;
        }
        if (!trigger) {
            // A message whose trigger cannot be made never fires: a trigger that always fails stands in for it.
            ZVKLog::Error("Invalid MessageTriggerType used");
            trigger = std::make_unique<GameAreaUnlockedTrigger>();
        }
        // The new trigger knows nothing of the description it was made from, so it gets its
        // parameters here, before anyone asks whether it holds.
        trigger->InitialiseParameters(description.Parameters());
        triggers.push_back(std::move(trigger));
    }
    return triggers;
}

ClientMessage::ClientMessage(std::shared_ptr<const ClientMessageDefinition> definition)
    : m_definition(std::move(definition)), m_triggers(m_definition->CreateTriggers()) {}

bool ClientMessage::CanTrigger() const {
    // Without this test the loop below would have nothing to refuse, and a message without
    // triggers would be sent at the first check.
    if (m_triggers.empty()) {
        return false;
    }
    for (const auto& trigger : m_triggers) {
        if (!trigger->IsTriggered()) {
            return false;
        }
    }
    return true;
}

// --- The manager

void ClientMessagingManager::Initialise() {
    if (const auto areas = ManagerCollection::Get<GameAreaManager>()) {
        areas->OnGameAreaUpdated.Add(this, &ClientMessagingManager::OnGameAreaUpdated);
    }
    if (const auto inbox = ManagerCollection::Get<InboxManager>()) {
        inbox->OnMessagesChanged.Add(this, &ClientMessagingManager::CheckForTriggeredMessages);
    }
}

void ClientMessagingManager::Shutdown() {
    // Takes back what Initialise added, so that neither event calls a manager that has been shut
    // down.
    if (const auto areas = ManagerCollection::Get<GameAreaManager>()) {
        areas->OnGameAreaUpdated.RemoveAll(this);
    }
    if (const auto inbox = ManagerCollection::Get<InboxManager>()) {
        inbox->OnMessagesChanged.RemoveAll(this);
    }
}

void ClientMessagingManager::LoadData(IDataLoader& loader) {
    std::shared_ptr<ClientMessageDatabase> table;
    loader.Load("Data/ClientMessageDatabase", table);
    // A table that fails to load is replaced by an empty one, so UseTable always has something to
    // walk.
    UseTable(table ? table : std::make_shared<ClientMessageDatabase>());
}

void ClientMessagingManager::UseTable(std::shared_ptr<const ClientMessageDatabase> table) {
    // The new messages start as not fired. The identifiers in m_triggeredMessages are left alone,
    // and they keep a message that was sent before from going out again.
    m_messages.clear();
    for (const auto& definition : *table) {
        m_messages.push_back(std::make_shared<ClientMessage>(definition));
    }
    m_loaded = true;
}

void ClientMessagingManager::SaveProfile() {
    const auto stored = KeyValueStorage::GrabList(PROFILE_KEY);
    // The stored list is emptied and written anew from the set, since adding to the old list would
    // repeat identifiers at each save.
    stored->BulkClear();
    for (const std::string& id : m_triggeredMessages) {
        stored->BulkAdd(id);
    }
    stored->FinishBulk();
}

void ClientMessagingManager::LoadProfile() {
    m_triggeredMessages.clear();
    // Set even when nothing is stored: a new player has no list yet and must still get messages.
    // The check itself follows in PostLoadProfile.
    m_profileLoaded = true;
    if (const auto stored = KeyValueStorage::TryGetKeyValue<Vorlan::ListValue>(PROFILE_KEY)) {
        for (const Vorlan::Value& id : *stored) {
            m_triggeredMessages.insert(id.ToType<std::string>());
        }
    }
}

void ClientMessagingManager::OnGameAreaUpdated(const IGameAreaState& /*area*/) {
    CheckForTriggeredMessages();
}

void ClientMessagingManager::CheckForTriggeredMessages() {
    // Before the profile is read, every message would look as if it had never fired.
    if (!m_loaded || !m_profileLoaded) {
        return;
    }
    // Adding a message raises the inbox's change, which comes back here: each is marked fired before it is added,
    // and the walk goes over a copy.
    const std::vector<std::shared_ptr<ClientMessage>> messages = m_messages;
    for (const std::shared_ptr<ClientMessage>& message : messages) {
        // The message's own flag covers this run, and the stored identifiers cover earlier ones.
        // The set also means that of two definitions with the same identifier only the first to
        // fire is sent.
        if (message->IsTriggered() || !message->CanTrigger() ||
            m_triggeredMessages.contains(message->Definition().ID())) {
            continue;
        }
        message->SetTriggered();
        m_triggeredMessages.insert(message->Definition().ID());
        ActivateMessage(message->Definition());
        // The save is queued for each message that fires, so that its identifier reaches the
        // profile through SaveProfile.
        if (const auto profile = Profile::Instance()) {
            profile->QueueSave(this);
        }
    }
}

void ClientMessagingManager::ActivateMessage(const ClientMessageDefinition& definition) {
    auto message = std::make_shared<ClientOnlyInboxMessage>(definition.ID(), InboxMessageType::CustomerSupport, 300);
    // The first type parameter names the chest, and further ones are not read. A gift without
    // parameters is sent as text alone.
    if (definition.Type() == ClientMessageDefinition::MessageType::Gift && !definition.TypeParameters().empty()) {
        message->SetChest(definition.TypeParameters()[0]);
    }
    // The title and message are passed on as the data writes them; the flag set next tells the
    // inbox message whether they are to be localised.
    message->SetMessageText(definition.Title(), definition.Message());
    message->SetShouldLocalise(definition.ShouldLocaliseText());
    message->SetNeverExpires();
    if (const auto inbox = ManagerCollection::Get<InboxManager>()) {
        inbox->AddClientOnlyMessage(std::move(message));
    }
}

} // namespace vusk::game
