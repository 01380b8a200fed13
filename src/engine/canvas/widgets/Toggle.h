#pragma once

#include "base/Event.h"
#include "engine/canvas/widgets/Selectable.h"
#include "engine/scene/Action.h"

namespace vusk::engine {

class Toggle;

/// Lets only one of the toggles that name it be on.
class ToggleGroup final : public Component {
public:
    static void Describe(Type<ToggleGroup>& type);

    /// Among those that are enabled.
    Toggle* ActiveToggle() const;

private:
    friend class Toggle;

    /// Whether a click may switch off the one that is on.
    bool m_allowSwitchOff = false;
    std::vector<Ref<Toggle>> m_toggles;
};

/// A switch. It shows its `onMark` node while it is on and its `offMark` node while it is off.
class Toggle : public Selectable, public IClickHandler {
public:
    static void Describe(Type<Toggle>& type);

    bool IsOn() const { return m_isOn; }
    void SetOn(bool isOn);
    void SetOnWithoutNotice(bool isOn);
    void SetGroup(ToggleGroup* group);

    void OnPointerClick(const PointerEvent& event) override;
    void OnEnable() override;
    void OnDisable() override;

    /// For a change by the player or by code.
    Event<bool> OnValueChanged;

private:
    void ShowMarks();
    void JoinGroup();
    void LeaveGroup();
    void SwitchOthersOff();

    bool m_isOn = false;
    Ref<Node> m_onMark;
    Ref<Node> m_offMark;
    Ref<ToggleGroup> m_group;
    Action m_onValueChanged;
};

} // namespace vusk::engine
