#pragma once

#include "game/ui/Popup.h"

namespace vusk::game {

class CreditsDefinition;
class CreditsEntry;

/// Lists the credits, line by line in the order of their table: titles in their own style, the rest as names.
class CreditsPopup final : public Popup {
public:
    static void Describe(engine::Type<CreditsPopup>& type);

    const std::vector<engine::Ref<CreditsEntry>>& Lines() const { return m_lines; }

private:
    void OnEnable() override;
    void AddLine(const CreditsDefinition& row);

    engine::Ref<CreditsEntry> m_titleTemplate;
    engine::Ref<CreditsEntry> m_nameTemplate;
    engine::Ref<engine::Node> m_container;
    std::vector<engine::Ref<CreditsEntry>> m_lines;
};

} // namespace vusk::game
