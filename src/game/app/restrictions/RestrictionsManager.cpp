/*
 * Keeps the row of restrictions in force and answers questions from it. LoadData fills the table
 * through the loader it is given, then ChooseRestrictions picks the row "default" and asks the
 * device about game services. Initialise does this with the built-in data, and a later LoadData or
 * a store update repeats the choice. Current() reaches the manager through ManagerCollection, so
 * the manager has to be registered there first.
 */
#include "game/app/restrictions/RestrictionsManager.h"

#include "base/Strings.h"
#include "engine/Engine.h"
#include "game/app/data/DataLoaders.h"
#include "game/app/managers/ManagerCollection.h"
#include "vorlan/core/Parameters.h"
#include "vorlan/core/ZVKLog.h"
#include "vorlan/store/StoreManager.h"

namespace vusk::game {
namespace {

using Vorlan::StoreManager;

constexpr std::string_view TABLE = "Data/RestrictionDatabase";
constexpr std::string_view DEFAULT_CONFIG_NAME = "default";

} // namespace

void RestrictionsManager::Describe(engine::Type<RestrictionsManager>& type) {
    type.Field("hasChineseToggled", &RestrictionsManager::m_hasChineseToggled);
}

const RestrictionsDefinition& RestrictionsManager::Current() {
    return ManagerCollection::Get<RestrictionsManager>()->Restrictions();
}

const RestrictionsDefinition& RestrictionsManager::Restrictions() const {
    if (!m_restrictions) {
        throw std::logic_error("No restrictions have been loaded");
    }
    return *m_restrictions;
}

bool RestrictionsManager::IsGooglePlayGamesServicesAvailable() const {
    // The flag comes first: it is false until a choice has been made, so an early call gets false
    // and never reaches Restrictions(), which would throw.
    return m_isGooglePlayGameServicesAvailable && Restrictions().enableGooglePlayGames;
}

bool RestrictionsManager::IsChinese() const {
    const platform::DeviceParameters& device = Vorlan::Parameters::Device();
    const bool isInRegion = EqualsIgnoreCase(device.locale, "CN") || EqualsIgnoreCase(device.locale, "HK");
    // The fallback only has to differ from "CNY", so that a store without a currency code does not
    // count as a sign of China.
    const std::string currency = ToUpper(StoreManager::Instance()->CatalogueCurrencyCode().value_or("NZD"));
    Vorlan::ZVKLog::Info("RestrictionsManager::IsChinese | Language: {0}, SystemLanguage {3}, Locale: {1}, "
                         "Currency: {4}, Region is China: {2}",
                         device.language, device.locale, isInRegion, device.systemLanguage, currency);
    // Any one sign is enough. Locale "cn" passes whatever the currency, and locale "NZ" with
    // currency "cny" passes too, as the code was put in capitals above. The system language has to
    // match exactly, case included.
    return isInRegion || device.systemLanguage == "ChineseSimplified" || currency == "CNY" || m_hasChineseToggled;
}

void RestrictionsManager::Initialise() {
    ResourceDataLoader builtIn;
    LoadData(builtIn);
    // Registered under `this`, the same key by which Shutdown removes it.
    StoreManager::Instance()->StoreUpdated.Add(this, &RestrictionsManager::ChooseRestrictions);
}

void RestrictionsManager::Shutdown() {
    // The store manager may be gone before this one, so its existence is checked before it is
    // used.
    if (StoreManager::Exists()) {
        StoreManager::Instance()->StoreUpdated.RemoveAll(this);
    }
}

void RestrictionsManager::LoadData(IDataLoader& loader) {
    loader.Load(TABLE, m_database);
    ChooseRestrictions();
}

void RestrictionsManager::CheckContent() const {
    // Reads a copy of its own from the built-in data, so the table in use stays as it is. A
    // missing table and a missing row end in the same error.
    const auto table = ResourceDataLoader().Load<RestrictionsDatabase>(TABLE);
    if (!table || !table->GetDefinitionByStringId(DEFAULT_CONFIG_NAME, false)) {
        throw std::runtime_error(Format("{0} needs the row \"{1}\"", TABLE, DEFAULT_CONFIG_NAME));
    }
}

void RestrictionsManager::ChooseRestrictions() {
    // Looked up afresh after each load, since m_database may now point to another table. Without a
    // table or a matching row this is null, and Restrictions() throws.
    m_restrictions = m_database ? m_database->GetDefinitionByStringId(DEFAULT_CONFIG_NAME, false) : nullptr;
    auto* device = engine::FindService<platform::IDeviceInfo>();
    // Without a device service the result is false and the row is not consulted. With one, the row
    // must exist, as Restrictions() throws otherwise.
    m_isGooglePlayGameServicesAvailable = device && device->HasGameServices(Restrictions().enableGooglePlayGames);
    Vorlan::ZVKLog::Info("m_isGooglePlayGameServicesAvailable: {0}", m_isGooglePlayGameServicesAvailable);
}

} // namespace vusk::game
