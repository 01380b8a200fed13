#pragma once

#include "engine/content/ContentValue.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"

#include <functional>
#include <unordered_map>

namespace vusk::engine {

/// Makes the tree of one scene or template file, in the dormant scene. docs/content.md has the format.
///
/// A node may be written in several layers: by a template, and by each file that starts from it. So the builder first
/// settles the nodes and the classes of their components, and only then reads the fields, when every path can be
/// followed. The work may be done all at once, or a part at a time, so that a large scene can be built over several
/// frames: nothing outside the dormant scene sees the tree until it is complete.
class TreeBuilder {
public:
    explicit TreeBuilder(std::string document) : m_document(std::move(document)) {}

    /// `onShaped` gets the root before any field is read. On an error, nothing is left behind and ContentError is
    /// thrown.
    Node& Build(const std::function<void(Node&)>& onShaped = nullptr);

    /// Does the next part of the work, about `steps` of it (a node written, a component made, a field read), and
    /// says whether the tree is complete; Root() then gives it. On an error, or when the tree was destroyed between
    /// two parts, nothing is left behind and the error is thrown; the builder is then of no further use.
    bool Continue(int steps);
    /// The tree, whole once Continue has said so. Null before the first part, and after an error.
    Node* Root() const { return m_root.Get(); }

    /// After Build: what the components' CheckContent have to complain of, each with file and line.
    std::vector<std::string> CheckComponents() const;
    /// After Build: where a component made by this builder was last written, as "templates/ui/Button.yaml:12"; empty
    /// for one that it did not make.
    std::string Where(const Component& made) const;

private:
    enum class Stage { Settling, Making, Reading, Done };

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

    /// One written map being applied to a node, and how far it has got.
    struct Layer {
        Node* node;
        const ContentValue* written;
        Node* fileRoot;
        bool closesFile = false; ///< The whole of a file, which is closed when the layer is done.
        bool templateApplied = false;
        std::size_t entry = 0;
        std::size_t child = 0; ///< Within the entry of the children.
    };

    void Begin();
    void Step(const std::function<void(Node&)>& onShaped);
    void OpenFile(Node& node, const std::string& document, const ContentValue* includedAt);
    void Settle();
    void PlanComponent(Node& node, const ContentValue::Entry& entry, Node& fileRoot);
    void MakeNextComponent();
    void ReadNextField();

    std::string m_document;
    Ref<Node> m_root;
    Stage m_stage = Stage::Settling;
    std::vector<Layer> m_layers;
    std::vector<std::string> m_openFiles;
    std::vector<PlannedComponent> m_components;
    /// The places in m_components of each node's components, while they are planned.
    std::unordered_map<const Node*, std::vector<std::size_t>> m_componentsOfNode;
    std::size_t m_component = 0; ///< The next to make, or whose fields to read.
    std::size_t m_setting = 0;
};

} // namespace vusk::engine
