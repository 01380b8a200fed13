/*
 * Turns a document into a node tree in three stages: Settling applies the written layers to nodes
 * and plans their components, Making adds those components, and Reading fills in their fields.
 * Build runs Step to the end in one go, while Continue spends a limited number of steps per call
 * on the same state. Settling keeps a stack of layers instead of recursing, so it can pause
 * between entries. Layers, plans and settings point into the documents that Content returns, so
 * those must stay in place while the builder is used.
 */
#include "engine/content/TreeBuilder.h"

#include "engine/content/Content.h"
#include "engine/content/TypeRegistry.h"
#include "engine/scene/Component.h"
#include "engine/scene/Scenes.h"

#include <limits>

namespace vusk::engine {
namespace {

bool NamesAComponent(std::string_view key) {
    return !key.empty() && key.front() >= 'A' && key.front() <= 'Z';
}

} // namespace

Node& TreeBuilder::Build(const std::function<void(Node&)>& onShaped) {
    Begin();
    try {
        while (m_stage != Stage::Done) {
            Step(onShaped);
        }
    } catch (...) {
        m_root->Destroy();
        throw;
    }
    return *m_root;
}

bool TreeBuilder::Continue(int steps) {
    // Holds before the build has started. Once it has, either a layer is open or the stage has
    // moved on, so a null root then means a destroyed tree.
    if (!m_root && m_stage == Stage::Settling && m_layers.empty()) {
        Begin();
    } else if (!m_root || m_root->IsDestroyPending()) {
        throw std::runtime_error("it was destroyed before it was built");
    }
    try {
        for (int step = 0; step < steps && m_stage != Stage::Done; ++step) {
            Step(nullptr);
        }
    } catch (...) {
        m_root->Destroy();
        m_stage = Stage::Done;
        throw;
    }
    return m_stage == Stage::Done;
}

void TreeBuilder::Begin() {
    const ContentValue* name = Content::Document(m_document).Find("name");
    // Without a written name, "scenes/Town" gives "Town"; with no slash, rfind returns npos, which
    // plus 1 wraps to 0 and keeps the whole text.
    m_root = Node::Create(name ? name->Text() : m_document.substr(m_document.rfind('/') + 1), Scenes::Dormant());
    try {
        OpenFile(*m_root, m_document, nullptr);
    } catch (...) {
        m_root->Destroy();
        throw;
    }
}

void TreeBuilder::Step(const std::function<void(Node&)>& onShaped) {
    switch (m_stage) {
    case Stage::Settling:
        Settle();
        if (m_layers.empty()) {
            // Elements may be erased only now: m_componentsOfNode holds indices into m_components,
            // which erasing shifts, so it is cleared too.
            std::erase_if(m_components, [](const PlannedComponent& planned) { return planned.removed; });
            m_componentsOfNode.clear();
            m_stage = Stage::Making;
        }
        break;
    case Stage::Making:
        if (m_component < m_components.size()) {
            MakeNextComponent();
        } else {
            if (onShaped) {
                onShaped(*m_root);
            }
            m_component = 0;
            m_stage = Stage::Reading;
        }
        break;
    case Stage::Reading:
        if (m_component < m_components.size()) {
            ReadNextField();
        } else {
            m_stage = Stage::Done;
        }
        break;
    case Stage::Done: break;
    }
}

void TreeBuilder::OpenFile(Node& node, const std::string& document, const ContentValue* includedAt) {
    if (includedAt && !Content::FindDocument(document)) {
        includedAt->Fail("there is no template '" + includedAt->Text() + "'");
    }
    // m_openFiles holds the files open at this moment, so two siblings may use one template, while
    // a template that leads back to itself is refused.
    if (includedAt && std::ranges::count(m_openFiles, document) > 0) {
        includedAt->Fail("the template '" + includedAt->Text() + "' includes itself");
    }
    m_openFiles.push_back(document);
    m_layers.push_back({.node = &node, .written = &Content::Document(document), .fileRoot = &node, .closesFile = true});
}

// Settles one entry of the innermost layer, in the order in which a walk of the files from the top would: a node's
// template first, then its own entries, and a child's whole subtree before its next sibling.
void TreeBuilder::Settle() {
    // Opening a file or a child pushes onto m_layers and may move this layer, so its counters are
    // advanced before the push and it is not touched after.
    Layer& layer = m_layers.back();
    // Marked first, so that once the template is done this layer's own entries follow and override
    // it.
    if (!std::exchange(layer.templateApplied, true)) {
        if (const ContentValue* from = layer.written->Find("from")) {
            OpenFile(*layer.node, "templates/" + from->Text(), from);
        }
        return;
    }
    const std::vector<ContentValue::Entry>& entries = layer.written->Entries();
    if (layer.entry == entries.size()) {
        if (layer.closesFile) {
            m_openFiles.pop_back();
        }
        m_layers.pop_back();
        return;
    }
    Node& node = *layer.node;
    Node& fileRoot = *layer.fileRoot;
    const ContentValue::Entry& entry = entries[layer.entry];
    const std::string& key = entry.key.Text();
    if (key == "children") {
        const std::vector<ContentValue::Entry>& children = entry.value.Entries();
        if (layer.child == children.size()) {
            layer.child = 0;
            ++layer.entry;
            return;
        }
        const auto& [childKey, written] = children[layer.child++];
        const std::string& path = childKey.Text();
        Node* child = node.Find(path);
        // A path may reach into what a template made, as "Panel/Title" does, but not to the node
        // itself or outside it. When nothing is found, a single name creates a child and a path
        // with a slash fails.
        if (child ? child == &node || !child->IsWithin(node) : path.find('/') != std::string::npos) {
            childKey.Fail("there is no node '" + path + "' below " + node.Path());
        }
        m_layers.push_back(
            {.node = child ? child : &Node::Create(path, &node), .written = &written, .fileRoot = &fileRoot});
        return;
    }
    ++layer.entry;
    // The template is applied already, and a file's name counts only for the tree's root, in
    // Begin, so a template does not rename the node that uses it.
    if (key == "from" || (key == "name" && &node == &fileRoot)) {
        return;
    }
    if (key == "index") {
        node.SetSiblingIndex(ReadValue<int>(entry.value));
    } else if (NamesAComponent(key)) {
        PlanComponent(node, entry, fileRoot);
    } else {
        // Read at once and with an empty context, so a node path in such a value cannot be
        // resolved.
        TypeOf<Node>().ReadField(&node, entry.key, entry.value, {});
    }
}

void TreeBuilder::PlanComponent(Node& node, const ContentValue::Entry& entry, Node& fileRoot) {
    const TypeInfo* type = Global<TypeRegistry>().Find(entry.key.Text());
    if (!type) {
        entry.key.Fail("there is no component '" + entry.key.Text() + "'");
    }
    // Looked for among the node's own components only: a scene plans thousands, so a search of them all for each one
    // made the building of a large popup grow with the square of its size.
    std::vector<std::size_t>& ofNode = m_componentsOfNode[&node];
    // Either may be the base of the other: with Lamp derived from Furniture, a template's Lamp and
    // a later Furniture mean one component, which stays a Lamp.
    const auto found = std::ranges::find_if(ofNode, [&](std::size_t index) {
        const TypeInfo& other = *m_components[index].type;
        return other.IsA(*type) || type->IsA(other);
    });
    if (entry.value.IsScalar() && entry.value.Text() == "remove") {
        if (found == ofNode.end()) {
            entry.key.Fail(node.Path() + " has no " + type->name + " to remove");
        }
        // Left in place, so that the places of the others hold.
        m_components[*found].removed = true;
        ofNode.erase(found);
        return;
    }

    PlannedComponent* planned = nullptr;
    if (found == ofNode.end()) {
        ofNode.push_back(m_components.size());
        planned = &m_components.emplace_back(PlannedComponent{&node, type});
    } else {
        planned = &m_components[*found];
        if (type->IsA(*planned->type)) {
            planned->type = type;
        }
    }
    planned->lastNamed = &entry.key;
    for (const ContentValue::Entry& field : entry.value.Entries()) {
        // A value that is replaced whole is never read, so a path in it need not lead anywhere.
        std::erase_if(planned->settings, [&](const Setting& earlier) {
            // An earlier map stays and is read before the later value, so parts that the later one
            // leaves out can survive.
            return earlier.entry->key.Text() == field.key.Text() && !earlier.entry->value.IsMap();
        });
        planned->settings.push_back({&field, &fileRoot});
    }
}

void TreeBuilder::MakeNextComponent() {
    PlannedComponent& planned = m_components[m_component++];
    planned.made = planned.lastNamed->Blame([&] { return &planned.node->AddComponent(*planned.type); });
}

// Reads one setting per call. Two settings take two calls, the second of which also moves on to
// the next component; a component with none takes one call that only moves on.
void TreeBuilder::ReadNextField() {
    const PlannedComponent& planned = m_components[m_component];
    if (m_setting < planned.settings.size()) {
        const auto& [entry, fileRoot] = planned.settings[m_setting++];
        // The context comes with each setting, as fields of one component may stem from different
        // files, and a leading slash means the root of the file that wrote it.
        planned.type->ReadField(planned.made->Address(), entry->key, entry->value, {planned.node, fileRoot});
    }
    if (m_setting == planned.settings.size()) {
        m_setting = 0;
        ++m_component;
    }
}

std::vector<std::string> TreeBuilder::CheckComponents() const {
    std::vector<std::string> problems;
    for (const PlannedComponent& planned : m_components) {
        try {
            planned.lastNamed->Blame([&] { planned.made->CheckContent(); });
        } catch (const ContentError& error) {
            problems.push_back(error.what() + (" (" + planned.node->Path() + " of " + m_document + ")"));
        }
    }
    return problems;
}

std::string TreeBuilder::Where(const Component& made) const {
    const auto planned = std::ranges::find(m_components, &made, &PlannedComponent::made);
    return planned == m_components.end() ? std::string() : planned->lastNamed->Where();
}

} // namespace vusk::engine
