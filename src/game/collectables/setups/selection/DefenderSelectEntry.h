#pragma once

#include "engine/scene/Component.h"

namespace vusk::game {

class DefenderSelection;

/// What every card of the defender selection does, whatever unit it shows: it belongs to the selection's screen, shows
/// its unit's parts only while it has a unit, a badge while the unit is new and an outline while it is the one picked,
/// and listens to its unit only while it is enabled.
class DefenderSelectEntry : public engine::Component {
public:
    static void Describe(engine::Type<DefenderSelectEntry>& type);

    /// Outlines the card while it is the one picked.
    void ShowPicked(bool picked);

protected:
    /// False while the card belongs to no screen: it then hides itself and warns.
    bool HasScreen();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    /// Start and stop listening to the bound unit; `m_hasRegisteredEvents` says which was done last.
    virtual void RegisterEvents() = 0;
    virtual void UnRegisterEvents() = 0;
    /// Shows the badge while the bound unit is new.
    virtual void NewStatusChanged() = 0;

    engine::Ref<engine::Node> m_ownedContainer;
    engine::Ref<engine::Node> m_newBadge;
    engine::Ref<engine::Node> m_pickedMark;

    engine::Ref<DefenderSelection> m_defenderScreen;
    bool m_hasRegisteredEvents = false;
};

} // namespace vusk::game
