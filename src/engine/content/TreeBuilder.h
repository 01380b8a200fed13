#pragma once

#include "engine/content/ContentValue.h"
#include "engine/scene/Node.h"

#include <functional>
#include <unordered_map>

namespace vusk::engine {

/// Makes the tree of one scene or template file, in the dormant scene. docs/content.md has the format.
///
/// A node may be written in several layers: by a template, and by each file that starts from it. So the builder first
/// settles the nodes and the classes of their components, and only then reads the fields, when every path can be
/// followed.
class TreeBuilder {
public:
    explicit TreeBuilder(std::string document) : m_document(std::move(document)) {}

    /// `onShaped` gets the root before any field is read. On an error, nothing is left behind and ContentError is
    /// thrown.
    Node& Build(const std::function<void(Node&)>& onShaped = nullptr);

    /// After Build: what the components' CheckContent have to complain of, each with file and line.
    std::vector<std::string> CheckComponents() const;
    /// After Build: where a component made by this builder was last written, as "templates/ui/Button.yaml:12"; empty
    /// for one that it did not make.
    std::string Where(const Component& made) const;

private:
    struct Setting {
        const ContentValue::Entry* entry;
        Node* fileRoot;
    };

    struct PlannedComponent {
        Node* node;
        const TypeInfo* type;
        const ContentValue* lastNamed;
        std::vector<Setting> settings;
        Component* made = nullptr;
        bool removed = false; ///< Taken out again by a later layer.
    };

    void ApplyFile(Node& node, const std::string& document, const ContentValue* includedAt);
    void Apply(Node& node, const ContentValue& written, Node& fileRoot);
    void ApplyChildren(Node& node, const ContentValue& children, Node& fileRoot);
    void PlanComponent(Node& node, const ContentValue::Entry& entry, Node& fileRoot);
    void MakeComponents();
    void ReadFields();

    std::string m_document;
    std::vector<std::string> m_openFiles;
    std::vector<PlannedComponent> m_components;
    /// The places in m_components of each node's components, while they are planned.
    std::unordered_map<const Node*, std::vector<std::size_t>> m_componentsOfNode;
};

} // namespace vusk::engine
