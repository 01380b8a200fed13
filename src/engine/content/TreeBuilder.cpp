#include "engine/content/TreeBuilder.h"

#include "engine/content/Content.h"
#include "engine/content/TypeRegistry.h"
#include "engine/scene/Component.h"
#include "engine/scene/Scenes.h"

namespace vusk::engine {
namespace {

bool NamesAComponent(std::string_view key) {
    return !key.empty() && key.front() >= 'A' && key.front() <= 'Z';
}

} // namespace

Node& TreeBuilder::Build(const std::function<void(Node&)>& onShaped) {
    const ContentValue* name = Content::Document(m_document).Find("name");
    Node& root = Node::Create(name ? name->Text() : m_document.substr(m_document.rfind('/') + 1), Scenes::Dormant());
    try {
        ApplyFile(root, m_document, nullptr);
        MakeComponents();
        if (onShaped) {
            onShaped(root);
        }
        ReadFields();
    } catch (...) {
        root.Destroy();
        throw;
    }
    return root;
}

void TreeBuilder::ApplyFile(Node& node, const std::string& document, const ContentValue* includedAt) {
    if (includedAt && !Content::FindDocument(document)) {
        includedAt->Fail("there is no template '" + includedAt->Text() + "'");
    }
    if (includedAt && std::ranges::count(m_openFiles, document) > 0) {
        includedAt->Fail("the template '" + includedAt->Text() + "' includes itself");
    }
    m_openFiles.push_back(document);
    Apply(node, Content::Document(document), node);
    m_openFiles.pop_back();
}

void TreeBuilder::Apply(Node& node, const ContentValue& written, Node& fileRoot) {
    if (const ContentValue* from = written.Find("from")) {
        ApplyFile(node, "templates/" + from->Text(), from);
    }
    for (const ContentValue::Entry& entry : written.Entries()) {
        const std::string& key = entry.key.Text();
        if (key == "from" || (key == "name" && &node == &fileRoot)) {
            continue;
        }
        if (key == "children") {
            ApplyChildren(node, entry.value, fileRoot);
        } else if (key == "index") {
            node.SetSiblingIndex(ReadValue<int>(entry.value));
        } else if (NamesAComponent(key)) {
            PlanComponent(node, entry, fileRoot);
        } else {
            TypeOf<Node>().ReadField(&node, entry.key, entry.value, {});
        }
    }
}

void TreeBuilder::ApplyChildren(Node& node, const ContentValue& children, Node& fileRoot) {
    for (const auto& [key, written] : children.Entries()) {
        const std::string& path = key.Text();
        Node* child = node.Find(path);
        if (child ? child == &node || !child->IsWithin(node) : path.find('/') != std::string::npos) {
            key.Fail("there is no node '" + path + "' below " + node.Path());
        }
        Apply(child ? *child : Node::Create(path, &node), written, fileRoot);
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
            return earlier.entry->key.Text() == field.key.Text() && !earlier.entry->value.IsMap();
        });
        planned->settings.push_back({&field, &fileRoot});
    }
}

void TreeBuilder::MakeComponents() {
    std::erase_if(m_components, [](const PlannedComponent& planned) { return planned.removed; });
    m_componentsOfNode.clear();
    for (PlannedComponent& planned : m_components) {
        planned.made = planned.lastNamed->Blame([&] { return &planned.node->AddComponent(*planned.type); });
    }
}

void TreeBuilder::ReadFields() {
    for (const PlannedComponent& planned : m_components) {
        for (const auto& [entry, fileRoot] : planned.settings) {
            planned.type->ReadField(planned.made->Address(), entry->key, entry->value, {planned.node, fileRoot});
        }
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
