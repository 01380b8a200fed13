#pragma once

#include "engine/scene/Component.h"
#include "game/app/data/IDataLoader.h"
#include "game/app/managers/IInitialised.h"
#include "game/app/restrictions/RestrictionsDefinition.h"

namespace vusk::game {

/// Knows which features this edition offers. It reads the built-in table as it is initialised, so that it can answer
/// before the other tables are loaded.
class RestrictionsManager final : public engine::Component, public IInitialised, public IDataLoadable {
public:
    static void Describe(engine::Type<RestrictionsManager>& type);

    /// The restrictions of the running game.
    static const RestrictionsDefinition& Current();

    /// Throws when the table has no row for this edition. Do not keep it: loading the tables replaces it.
    const RestrictionsDefinition& Restrictions() const;

    bool IsGooglePlayGamesServicesAvailable() const;
    bool IsChinese() const;

    void Initialise() override;
    void Shutdown() override;
    void LoadData(IDataLoader& loader) override;
    void CheckContent() const override;

private:
    void ChooseRestrictions();

    std::shared_ptr<const RestrictionsDatabase> m_database;
    RestrictionsDatabase::Row m_restrictions;
    bool m_isGooglePlayGameServicesAvailable = false;
    bool m_hasChineseToggled = false;
};

} // namespace vusk::game
