/*
 * Builds the list anew at each opening and destroys it at closing, so m_list alone tells whether
 * it is open. Open lays a sheet over the root canvas, copies the item for each option and then
 * arranges the copies. The sheet is itself a button that closes the list, while a click on a row
 * closes it and then sets the value.
 */
#include "engine/canvas/widgets/Dropdown.h"

#include "engine/canvas/Canvas.h"
#include "engine/canvas/GraphicRaycaster.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/layout/GridLayout.h"
#include "engine/canvas/text/Text.h"
#include "engine/canvas/widgets/Button.h"
#include "engine/content/Type.h"
#include "engine/scene/Instantiate.h"

namespace vusk::engine {
namespace {

constexpr int FRONTMOST_ORDER = 30'000;
constexpr float MARGIN = 16;

/// A sheet in front of everything else on the canvas.
Node& MakeSheet(Canvas& root, Color color) {
    Node& sheet = Node::Create("DropdownList", &root.GetNode());
    sheet.SetLayer(root.GetNode().Layer());
    auto& canvas = sheet.AddComponent<Canvas>();
    canvas.SetOverrideSorting(true);
    canvas.SetSortingLayer(SortingLayer::UI);
    canvas.SetSortingOrder(FRONTMOST_ORDER);
    sheet.AddComponent<GraphicRaycaster>();
    auto& backdrop = sheet.AddComponent<Image>();
    backdrop.SetColor(color);
    backdrop.SetRaycastTarget(true);
    return sheet;
}

void ArrangeInColumns(Node& sheet, float rowHeight, int rowCount) {
    auto& grid = sheet.AddComponent<GridLayout>();
    const Vec2 room = grid.GetRect().Size() - Vec2{MARGIN, MARGIN} * 2;
    // At least one row, so that a sheet lower than a row does not lead to a division by 0.
    const float rowsThatFit = std::max(1.0f, std::floor(room.y / rowHeight));
    // With room for 12 rows, 30 options need 2.5 columns, rounded up to 3.
    const float columns = std::ceil(static_cast<float>(rowCount) / rowsThatFit);
    grid.SetColumns(static_cast<int>(columns));
    grid.SetCellSize({room.x / columns, rowHeight});
}

} // namespace

void Dropdown::Describe(Type<Dropdown>& type) {
    type.Base<Selectable>()
        .Field("options", &Dropdown::m_options)
        .Field("value", &Dropdown::m_value)
        .Field("label", &Dropdown::m_label)
        .Field("item", &Dropdown::m_item)
        .Field("backdrop", &Dropdown::m_backdrop)
        .Field("onValueChanged", &Dropdown::m_onValueChanged);
}

void Dropdown::SetOptions(std::vector<std::string> options) {
    // The open rows hold indices into the old options.
    Close();
    m_options = std::move(options);
    SetValueWithoutNotice(m_value);
}

void Dropdown::SetValue(int index) {
    const int before = m_value;
    SetValueWithoutNotice(index);
    // Compared after clamping: an index past the end raises nothing if the last option was already
    // chosen.
    if (m_value != before) {
        m_onValueChanged.Invoke(std::to_string(m_value));
        OnValueChanged.Raise(m_value);
    }
}

void Dropdown::SetValueWithoutNotice(int index) {
    // The order matters: without options min gives -1, which max lifts to 0. A value of 4 with
    // three options becomes 2.
    m_value = std::max(0, std::min(index, static_cast<int>(m_options.size()) - 1));
    if (m_label) {
        m_label->SetText(m_options.empty() ? "" : m_options[m_value]);
    }
}

void Dropdown::OnPointerClick(const PointerEvent& /*event*/) {
    if (IsInteractable() && !IsOpen() && !m_options.empty()) {
        Open();
    }
}

void Dropdown::OnEnable() {
    Selectable::OnEnable();
    SetValueWithoutNotice(m_value);
}

void Dropdown::OnDisable() {
    Selectable::OnDisable();
    // The list hangs under the root canvas, not under this node, so it has to be closed
    // explicitly.
    Close();
}

void Dropdown::Open() {
    const int count = static_cast<int>(m_options.size());
    m_list = MakeSheet(Ref(Canvas::Above(GetNode()))->RootCanvas(), m_backdrop);
    m_list->AddComponent<Button>().OnClick.Add(this, &Dropdown::Close);
    for (int index = 0; index < count; ++index) {
        AddRow(index);
    }
    // The first row's height is read before the grid exists to resize it. OnPointerClick opens
    // only with options, so there is a first row.
    ArrangeInColumns(*m_list, std::max(1.0f, RectTransform::Of(m_list->Child(0)).Size().y), count);
}

void Dropdown::AddRow(int index) {
    Node& row = Instantiate(*m_item, m_list.Get());
    row.SetName("Option" + std::to_string(index));
    row.SetActive(true);
    Ref(row.GetComponentInChildren<Text>())->SetText(m_options[index]);
    Ref(row.GetComponent<Button>())->OnClick.Add(this, [this, index] {
        // Closed first, so that listeners to the new value find IsOpen false.
        Close();
        SetValue(index);
    });
}

void Dropdown::Close() {
    // m_list is emptied before the node is destroyed, so a second Close finds nothing to do.
    if (Node* list = std::exchange(m_list, nullptr).Get()) {
        list->Destroy();
    }
}

} // namespace vusk::engine
