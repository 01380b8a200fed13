/*
 * Switches a toggle on or off, shows the matching mark and keeps the others in its group off. A
 * toggle is in its group's list only while it is enabled, so that is when others can switch it
 * off. SetOn settles marks and group first and then tells the listeners.
 */
#include "engine/canvas/widgets/Toggle.h"

#include "engine/content/Type.h"

namespace vusk::engine {

void ToggleGroup::Describe(Type<ToggleGroup>& type) {
    type.Field("allowSwitchOff", &ToggleGroup::m_allowSwitchOff);
}

Toggle* ToggleGroup::ActiveToggle() const {
    const auto found =
        std::ranges::find_if(m_toggles, [](const Ref<Toggle>& toggle) { return toggle && toggle->IsOn(); });
    return found == m_toggles.end() ? nullptr : found->Get();
}

void Toggle::Describe(Type<Toggle>& type) {
    type.Base<Selectable>()
        .Field("isOn", &Toggle::m_isOn)
        .Field("onMark", &Toggle::m_onMark)
        .Field("offMark", &Toggle::m_offMark)
        .Field("group", &Toggle::m_group)
        .Field("onValueChanged", &Toggle::m_onValueChanged);
}

void Toggle::SetOn(bool isOn) {
    if (isOn != m_isOn) {
        // The others go off in here, so their listeners hear false before this one's hear true.
        SetOnWithoutNotice(isOn);
        m_onValueChanged.Invoke(isOn ? "true" : "false");
        OnValueChanged.Raise(isOn);
    }
}

void Toggle::SetOnWithoutNotice(bool isOn) {
    m_isOn = isOn;
    ShowMarks();
    // Only this toggle's notice is left out; the others are switched off through SetOn and do
    // raise theirs.
    SwitchOthersOff();
}

void Toggle::SetGroup(ToggleGroup* group) {
    // Must come before the assignment, since LeaveGroup finds the list through the old m_group.
    LeaveGroup();
    m_group = group;
    JoinGroup();
}

void Toggle::OnPointerClick(const PointerEvent& /*event*/) {
    // Binds clicks only. Code can still call SetOn(false) and leave the group with none on.
    const bool mustStayOn = m_isOn && m_group && !m_group->m_allowSwitchOff;
    if (IsInteractable() && !mustStayOn) {
        SetOn(!m_isOn);
    }
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    ShowMarks();
    JoinGroup();
}

void Toggle::OnDisable() {
    Selectable::OnDisable();
    LeaveGroup();
}

void Toggle::ShowMarks() {
    if (m_onMark) {
        m_onMark->SetActive(m_isOn);
    }
    if (m_offMark) {
        m_offMark->SetActive(!m_isOn);
    }
}

void Toggle::JoinGroup() {
    if (m_group && IsActiveAndEnabled()) {
        m_group->m_toggles.emplace_back(this);
        // One that joins while on wins over those already listed.
        SwitchOthersOff();
    }
}

void Toggle::LeaveGroup() {
    if (m_group) {
        std::erase(m_group->m_toggles, Ref<Toggle>(this));
    }
}

void Toggle::SwitchOthersOff() {
    if (m_isOn && m_group) {
        // Loops over a copy, because listeners called by SetOn may make toggles join or leave. The
        // nested calls end at once, as the other toggle is already off when it gets here.
        for (const Ref<Toggle>& other : std::vector(m_group->m_toggles)) {
            if (other && other.Get() != this) {
                other->SetOn(false);
            }
        }
    }
}

} // namespace vusk::engine
