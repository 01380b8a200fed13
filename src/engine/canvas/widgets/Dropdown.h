#pragma once

#include "base/Event.h"
#include "engine/canvas/widgets/Selectable.h"
#include "engine/scene/Action.h"

namespace vusk::engine {

class Text;

/// A choice of one among several texts. A click opens a list over the whole canvas, in as many columns as it needs, and
/// the next click closes it. The rows are copies of `item`, a button with a text in it.
class Dropdown : public Selectable, public IClickHandler {
public:
    static void Describe(Type<Dropdown>& type);

    const std::vector<std::string>& Options() const { return m_options; }

    /// Keeps the value as far as the new options allow, without notice.
    void SetOptions(std::vector<std::string> options);

    /// The index of the chosen option; 0 when there are none.
    int Value() const { return m_value; }
    void SetValue(int index);
    void SetValueWithoutNotice(int index);

    bool IsOpen() const { return static_cast<bool>(m_list); }
    void Close();

    void OnPointerClick(const PointerEvent& event) override;
    void OnEnable() override;
    void OnDisable() override;

    /// For a change by the player or by code.
    Event<int> OnValueChanged;

private:
    void Open();
    void AddRow(int index);

    std::vector<std::string> m_options;
    int m_value = 0;
    Ref<Text> m_label;
    Ref<Node> m_item;
    Color m_backdrop{0.11f, 0.08f, 0.21f, 0.9f};
    Action m_onValueChanged;

    Ref<Node> m_list;
};

} // namespace vusk::engine
