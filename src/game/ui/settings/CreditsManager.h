#pragma once

#include "engine/scene/Component.h"
#include "game/app/data/IDataLoader.h"
#include "game/ui/settings/CreditsDefinition.h"

namespace vusk::game {

/// Holds the lines of the credits, read with the other tables.
class CreditsManager final : public engine::Component, public IDataLoadable {
public:
    /// Null until the tables have been loaded.
    const CreditsDatabase* Credits() const { return m_credits.get(); }

    void LoadData(IDataLoader& loader) override;
    void CheckContent() const override;

private:
    std::shared_ptr<const CreditsDatabase> m_credits;
};

} // namespace vusk::game
