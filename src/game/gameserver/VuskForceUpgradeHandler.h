#pragma once

#include "vorlan/tessix/ForceUpgradeHandler.h"

namespace vusk::game {

/// The game's texts for the alert that a too old version shows, in the player's language, and the page where a newer
/// version is had, a setting of the build.
class VuskForceUpgradeHandler final : public Vorlan::Tessix::AppIntegration::ForceUpgradeHandler {
public:
    static void Describe(engine::Type<VuskForceUpgradeHandler>& type);

    std::string Title() const override;
    std::string Body() const override;
    std::string Button() const override;
    std::string URL() const override { return m_storeURL; }

private:
    std::string m_storeURL;
};

} // namespace vusk::game
